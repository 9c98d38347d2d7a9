/*
 * Hands the frame's physics work to KnockOffProps and PhysicsUpdatePairs, and chooses the mesh the
 * knocked-loose props fly in. The same choice serves both moving a prop and putting it back when
 * its shape goes.
 */
#include "Game/World/PhysicsUpdate.h"

#include "Game/States/GS3DStuff.h"
#include "Game/World/CKnockOffBatchMesh.h"
#include "Game/World/KnockOffProps.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsUpdatePairs.h"

namespace physics_update
{
IKnockOffMesh*& installedMesh()
{
	static IKnockOffMesh* mesh = nullptr;
	return mesh;
}

CKnockOffBatchMesh& levelMesh()
{
	static CKnockOffBatchMesh mesh;
	return mesh;
}
} // namespace physics_update

void PhysicsUpdate::setKnockOffMesh(IKnockOffMesh* mesh)
{
	physics_update::installedMesh() = mesh;
}

IKnockOffMesh& PhysicsUpdate::knockOffMesh()
{
	IKnockOffMesh* mesh = physics_update::installedMesh();
	// Never null: the level's mesh is used while none is installed.
	return mesh != nullptr ? *mesh : physics_update::levelMesh();
}

void PhysicsUpdate::syncBatchedBody(int slot, std::uint32_t elapsedMs)
{
	KnockOffProps::sync(slot, elapsedMs, knockOffMesh(), PhysicAttributes::world());
}

void PhysicsUpdate::forgetShape(physics::b2Shape* shape)
{
	KnockOffProps::forgetShape(shape, &knockOffMesh());
}

int PhysicsUpdate::knockOffSlotsInUse()
{
	return KnockOffProps::slotsInUse();
}

void PhysicsUpdate::updateAll()
{
	updateAll(GS3DStuff::GetFrameVehicles());
}

void PhysicsUpdate::updateAll(const std::vector<LevelObject*>& vehicles)
{
	if (PhysicAttributes::world() == nullptr)
		return;
	// The order counts: this drops parted pairs and writes the floors liftWheels reads, and
	// moveCollisionMeshes needs the body nodes where liftWheels put them.
	PhysicsUpdatePairs::updatePairs();
	PhysicsUpdatePairs::liftWheels(vehicles);
	PhysicsUpdatePairs::refilterPairs();
	PhysicsUpdatePairs::moveCollisionMeshes(vehicles);
	PhysicsUpdatePairs::keepPlayerOnRoofs(vehicles);
}
