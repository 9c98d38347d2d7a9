#include "Game/Dev/VehicleTrace.h"

#include <string>

#include "Game/Dev/VehicleSoundTrace.h"
#include "Game/Dev/DrivingTrace.h"
#include "Game/Dev/VehicleDoorTrace.h" // doors
#include "Game/Dev/VehicleLightsTrace.h" // lights
#include "Game/Dev/VehicleUseTrace.h" // vehicle use
#include "Game/Dev/VehicleDamageTrace.h" // vehicle damage
#include "Game/Dev/VehicleBoatTrace.h" // the boat
#include "Game/Dev/VehicleMotoTrace.h" // motorbike
#include "Game/Dev/VehicleHelicopterTrace.h" // helicopter
#include "Game/Dev/ScriptedDriveTrace.h" // scripted driving
#include "Game/Dev/WorldTrace.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsUpdate.h"
#include "lumora/os/Printer.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace vehicletrace
{
//! The drive-state bits the trace shows: forward, reverse and brake.
constexpr std::uint32_t kDriveBits = 0x1 | 0x2 | 0x8;

//! The kind of a navigation group, as the trace names it.
const char* groupKind(int group)
{
	const NavMesh& mesh = PhysicAttributes::navMesh();
	static const struct
	{
		int kind;
		const char* name;
	} kKinds[] = {{NavMesh::ENK_ROAD, "road"},		   {NavMesh::ENK_WALKWAY, "walkway"},
				  {NavMesh::ENK_SECOND_WALKWAY, "walkway"}, {NavMesh::ENK_JUNCTION, "junction"},
				  {NavMesh::ENK_WALL_FACES, "wall"},	   {NavMesh::ENK_WATER, "water"}};
	for (const auto& entry : kKinds)
		if (group >= 0 && mesh.groupOfKind(entry.kind) == group)
			return entry.name;
	return "none";
}

//! The kind of navigation group the chassis stands on.
const char* navKind(const PhysicAttributes* attributes)
{
	if (attributes == nullptr || attributes->records == nullptr || attributes->recordCount < 1)
		return "none";
	return groupKind(attributes->records[0].navGroup);
}

//! Where a driver's route along the mesh has got to: the kind of the triangle whose exit edge holds
//! the waypoint, that edge and the lane; rows only once a route has begun, so a car nobody steers
//! along the mesh leaves none.
void traceRoute(WorldTrace& trace, const std::string& subject, const PhysicAttributes* attributes)
{
	if (attributes == nullptr || attributes->records == nullptr || attributes->recordCount < 1)
		return;
	const BodyRecord& r = attributes->records[0];
	if (r.routeEdge == physics_sentinel::kNone && !trace.hasRow(subject, "route"))
		return;
	const std::string route = r.routeEdge == physics_sentinel::kNone
								  ? std::string("none")
								  : std::string(groupKind(r.routeGroup)) + " " + std::to_string(r.routeEdge);
	trace.report(subject, "route", route);
	trace.report(subject, "lane", std::to_string(r.lane));
}

//! Knock-off slots holding a prop in flight; none without a world.
int knockedLoose()
{
	return PhysicAttributes::world() != nullptr ? PhysicsUpdate::knockOffSlotsInUse() : 0;
}

//! What the driving model leaves: the drift, the ground kind, the wheel heights and contacts.
void traceDriving(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle, int knock)
{
	const PhysicAttributes* attributes = vehicle.getPhysicAttributes();
	trace.report(subject, "drift", WorldTrace::coordinate(vehicle.drift));
	trace.report(subject, "nav", navKind(attributes));
	traceRoute(trace, subject, attributes);
	int grounded = 0;
	static const char* const kWheelFields[4] = {"w0", "w1", "w2", "w3"};
	for (int j = 0; j < 4; ++j)
	{
		const bool present = vehicle.wheels != nullptr && j < vehicle.wheelCount;
		trace.report(subject, kWheelFields[j], WorldTrace::coordinate(present ? vehicle.wheels[j].contactPoint.Z : 0.0f));
		grounded |= present && vehicle.wheels[j].grounded != 0 ? 1 << j : 0;
	}
	trace.report(subject, "grounded", std::to_string(grounded));
	trace.report(subject, "knock", std::to_string(knock));
	trace.report(subject, "collided", (vehicle.vehicleFlags & Vehicle::kCollided) != 0 ? "1" : "0");
}

void traceVehicles(WorldTrace& trace)
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return;
	const int knock = knockedLoose();
	for (int list = 0; list < GameObjectManager::kListCount; ++list)
		for (LevelObject* object = objects->getFirstObject(list); object != nullptr; object = GameObjectManager::getNext(object))
		{
			auto* vehicle = dynamic_cast<Vehicle*>(object);
			if (vehicle == nullptr)
				continue;
			const std::string subject = trace.subjectOf(*vehicle);
			const PhysicAttributes* attributes = vehicle->getPhysicAttributes();
			trace.report(subject, "health", std::to_string(vehicle->getHealth()));
			trace.report(subject, "kmh", std::to_string(static_cast<int>(vehicle->getSpeed())));
			trace.report(subject, "heading", WorldTrace::coordinate(vehicle->rotationDegrees.X));
			trace.report(subject, "gear", std::to_string(vehicle->gear));
			// The state set for the coming step, else the one the last step drove with (the
			// read-back clears it every frame).
			const std::uint32_t drive = (vehicle->vehicleFlags & kDriveBits) != 0 ? vehicle->vehicleFlags : vehicle->frameDriveState;
			trace.report(subject, "drive", std::to_string(drive & kDriveBits));
			trace.report(subject, "body", vehicle->getPhysicsBody() != nullptr ? "1" : "0");
			trace.report(subject, "slot", std::to_string(attributes != nullptr ? attributes->slot : -1));
			traceDriving(trace, subject, *vehicle, knock);
			traceVehicleSound(trace, subject, *vehicle); // engine sound
			// driving controls: the tilt inputs
			DrivingTrace::traceVehicleInputs(trace, subject, *vehicle);
			traceVehicleDoors(trace, subject, *vehicle); // doors
			traceVehicleLights(trace, subject, *vehicle); // lights
			traceVehicleUse(trace, subject, *vehicle); // vehicle use
			traceVehicleDamage(trace, subject, *vehicle); // vehicle damage
			traceVehicleBoat(trace, subject, *vehicle); // the boat
			traceVehicleMoto(trace, subject, *vehicle); // motorbike
			traceHelicopter(trace, subject, *vehicle); // helicopter
			ScriptedDriveTrace::traceVehicle(trace, subject, *vehicle); // scripted driving
		}
}

Vehicle* findVehicle(const std::string& name, const char* verb)
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	auto* vehicle = objects != nullptr ? dynamic_cast<Vehicle*>(objects->findObjectByName(name.c_str(), false)) : nullptr;
	if (vehicle == nullptr)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "dev script: %s: no vehicle \"%s\"", verb, name.c_str());
	return vehicle;
}
} // namespace vehicletrace

void addVehicleTrace(WorldTrace& trace)
{
	trace.addSource(&vehicletrace::traceVehicles);
}

bool runVehicleCommand(const DevScript::SCommand& command)
{
	using vehicletrace::findVehicle;
	if (command.command == DevScript::EC_HALT)
	{
		Vehicle* vehicle = findVehicle(command.name, "halt");
		if (vehicle != nullptr)
			vehicle->onEvent(0);
		return vehicle != nullptr;
	}
	if (command.command == DevScript::EC_IMMOVABLE)
	{
		Vehicle* vehicle = findVehicle(command.name, "immovable");
		if (vehicle == nullptr)
			return false;
		if (command.amount != 0)
			vehicle->makeImmovable();
		else
			vehicle->restoreMass();
		return true;
	}
	return false;
}
