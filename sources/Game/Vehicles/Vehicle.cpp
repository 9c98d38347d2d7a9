/*
 * Answers questions about a vehicle's state by number, takes steering and stop commands, and hands
 * out boxes, sounds and per-wheel pointers to other code. State lives in plain members and flag
 * bits: steer stores an input and marks it as given, and onEvent clears that mark together with
 * the motion. The body, nodes, damage mesh and ground attributes may be absent, and the methods
 * that use them test for null first, returning a neutral value or doing nothing.
 */
#include "Game/Vehicles/Vehicle.h"

#include <cstdlib>

#include "Game/States/GS3DStuff.h"
#include "Game/World/PhysicAttributes.h"
#include "Utils/CDamageMorphingMesh.h"
#include "Generated/VehicleRecord.h"
#include "lumora/scene/ISceneNode.h"
#include "physics/b2Body.h"

namespace
{
int pickOneOf(int first)
{
	// Gives first, first + 1 or first + 2. The callers start at 289, 292 and 295, so their ranges
	// adjoin without overlapping.
	return first + std::rand() % 3;
}
} // namespace

bool Vehicle::isGearlessMetatype(int metatype)
{
	return metatype == 58 || metatype == 59 || metatype == 96 || metatype == 184;
}

void Vehicle::setDestinationObject(LevelObject* object)
{
	targetObject = object;
}

LevelObject* Vehicle::getDestinationObject()
{
	return targetObject;
}

std::int32_t Vehicle::queryValue(int id)
{
	switch (id)
	{
	case 70:
		return (vehicleFlags & kSignal) != 0 ? 1 : 0;
	case 143:
		return hasDoorsSlot() ? 1 : 0;
	case 144:
		return eventFlag144;
	case 145:
		return getDoorState();
	case 146:
		return getDriver() != nullptr ? 1 : 0;
	case 147:
		// The fraction is cut off, so a speed of 0.9 reads as 0 and queryProperty(147) is then
		// false.
		return static_cast<std::int32_t>(getSpeed());
	case 148:
		return fireNode != nullptr && isDead() ? 1 : 0;
	case 149:
		return 0;
	case 150:
		return immovable == 0 && (contactFlags & 1) != 0 && getSpeed() > 0.0f ? 1 : 0;
	default:
		// The base class is named explicitly: a plain queryProperty call would come back to this
		// method without end.
		return LevelObject::queryProperty(id) ? 1 : 0;
	}
}

bool Vehicle::queryProperty(int id)
{
	return queryValue(id) != 0;
}

void Vehicle::setProperty(int id, int value)
{
	// Other ids are ignored, as is 144 on a vehicle without a doors slot.
	if (id == 70)
	{
		if (value != 0)
			vehicleFlags |= kSignal;
		else
			vehicleFlags &= ~kSignal;
	}
	else if (id == 144 && hasDoorsSlot())
		eventFlag144 = value != 0 ? 1 : 0;
}

lumora::core::vector3df Vehicle::getVelocity()
{
	if (body == nullptr)
		return lumora::core::vector3df();
	const physics::b2Vec2 v = body->GetLinearVelocity();
	// The result is in the body's own units, without the factor of 100 used for world positions,
	// and has no vertical part.
	return lumora::core::vector3df(v.x, v.y, 0.0f);
}

float Vehicle::getBaseHeight()
{
	return getPosition().Z - groundHeight;
}

const lumora::core::aabbox3df* Vehicle::getBoundingBox()
{
	// The first source present wins. The pointer refers to a box owned by the mesh or node, so it
	// must not outlive that owner, and callers must expect null.
	if (hasCollisionMesh != 0)
		return &collisionMesh.getBoundingBox();
	if (skinnedBodyNode != nullptr)
		return &skinnedBodyNode->getTransformedBoundingBox();
	if (rootNode != nullptr)
		return &rootNode->getTransformedBoundingBox();
	return nullptr;
}

void Vehicle::onEvent(int code)
{
	if (!isEnabled())
		return;
	LevelObject::onEvent(code);
	vehicleFlags &= ~(kDriveForward | kDriveReverse | kSteerGiven);
	velocity.set(0.0f, 0.0f, 0.0f);
	if (body != nullptr)
	{
		body->SetLinearVelocity(physics::b2Vec2(0.0f, 0.0f));
		body->SetAngularVelocity(0.0f);
	}
	// The motion is zeroed before the engine speed is worked out, so the latter already finds a
	// stopped vehicle.
	computeEngineRpm(0);
	throttleInput = 0.0f;
	steerInput = 0.0f;
}

void Vehicle::debugDraw()
{
	// A disabled vehicle has no outline to give.
	if (!isEnabled())
		return;
	lumora::core::vector3df corners[4];
	getChassisCorners(corners, 50.0f);
	for (lumora::core::vector3df& corner : corners)
		corner.Z += 50.0f;
	// The modulo joins the last corner back to the first.
	for (int i = 0; i < 4; ++i)
		GS3DStuff::DebugDrawLine(corners[i], corners[(i + 1) % 4], 0xFFFFFFFFu);
}

int Vehicle::getLightCrashSound()
{
	return pickOneOf(295);
}

int Vehicle::getMediumCrashSound()
{
	return pickOneOf(292);
}

int Vehicle::getHeavyCrashSound()
{
	return pickOneOf(289);
}

void Vehicle::steer(std::uint8_t direction, float amount)
{
	steerDirection = direction;
	steerAmount = amount;
	vehicleFlags |= kSteerGiven;
}

Trail** Vehicle::copyWheelTrails()
{
	if (wheelCount <= 0 || wheels == nullptr)
		return nullptr;
	// The caller owns this array and must release it with std::free; the trails in it still belong
	// to the wheels. Its length is wheelCount, which is not passed back.
	auto** out = static_cast<Trail**>(std::malloc(sizeof(Trail*) * static_cast<std::size_t>(wheelCount)));
	if (out == nullptr)
		return nullptr;
	for (int i = 0; i < wheelCount; ++i)
		out[i] = wheels[i].skidTrail;
	return out;
}

lumora::scene::ISceneNode** Vehicle::copyWheelEffectNodes()
{
	if (wheelCount <= 0 || wheels == nullptr)
		return nullptr;
	auto** out = static_cast<lumora::scene::ISceneNode**>(
		std::malloc(sizeof(lumora::scene::ISceneNode*) * static_cast<std::size_t>(wheelCount)));
	if (out == nullptr)
		return nullptr;
	for (int i = 0; i < wheelCount; ++i)
		out[i] = wheels[i].effectNode;
	return out;
}

void Vehicle::setInteriorVisible(bool visible)
{
	if (interiorNode != nullptr)
		interiorNode->setVisible(visible);
}

std::int32_t Vehicle::getUnusedRecordField(int order) const
{
	for (int i = 0; i < SVehicleRecord::kUnusedCount; ++i)
		if (SVehicleRecord::kUnusedOrders[i] == order)
			return unusedRecordFields[i];
	// An unknown order gives 0, which a caller cannot tell from a stored 0.
	return 0;
}

bool Vehicle::isBelowExitHeight()
{
	PhysicAttributes* attributes = getPhysicAttributes();
	if (attributes == nullptr)
		return false;
	const lumora::core::vector3df at = getPosition();
	const float point[3] = {at.X, at.Y, at.Z};
	// The comparison is strict: a vehicle exactly at water height is not below it.
	return at.Z < attributes->getWaterHeight(point);
}

void Vehicle::setDamageMorphWeight1(float weight)
{
	if (damageMorph != nullptr)
		damageMorph->setDamageMorphWeight1(weight);
}

void Vehicle::setDamageMorphWeight2(float weight)
{
	if (damageMorph != nullptr)
		damageMorph->setDamageMorphWeight2(weight);
}

void Vehicle::setCameraParameters(int minDistance, int maxDistance, int cameraHeight, int targetHeight, int targetAhead)
{
	cameraParameters[ECP_MIN_DISTANCE] = minDistance;
	cameraParameters[ECP_MAX_DISTANCE] = maxDistance;
	cameraParameters[ECP_CAMERA_HEIGHT] = cameraHeight;
	cameraParameters[ECP_TARGET_HEIGHT] = targetHeight;
	cameraParameters[ECP_TARGET_AHEAD] = targetAhead;
}
