/*
 * Moves state between a vehicle, its physics body and its scene nodes. Velocity and heading are
 * read from the body into the vehicle, and the angle readHeading answers is in radians, the form
 * placeShadow turns the shadow by; placeBodyAtNode goes the other way and sets the body from the
 * node. The wheel records are shared: kickWheels clears their ground contact, and
 * fourContactHeight averages their contact points. Values that are not finite are caught at
 * several steps, so that one bad number does not spread into the drawing.
 */
#include "Game/Vehicles/VehicleSyncStages.h"

#include <algorithm>
#include <cmath>

#include <physics/Box2D.h>

#include "Game/Vehicles/Vehicle.h"
#include "Game/Vehicles/WheelRecord.h"
#include "Game/World/PhysicAttributes.h"
#include "IO/Audio/SoundManager.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/core/quaternion.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"

namespace vehiclekind
{
namespace
{
constexpr float kRadToDeg = 57.295776f;
constexpr float kShadowLift = 3.0f;
constexpr float kKickGain = 15.0f;
constexpr float kMaxKick = 700.0f;
constexpr unsigned kRpmFromKmh = 2;
} // namespace

void readBodyVelocity(Vehicle& vehicle, const char* kindName)
{
	// Has to run before the lines below, which clear the frame's drive flags and steering.
	vehicle.keepFrameDrive();
	vehicle.vehicleFlags &= ~Vehicle::kDriveStateMask;
	vehicle.steerDirection = 0;
	vehicle.steerAmount = 0.0f;
	vehicle.prevVelocity = vehicle.velocity;
	// A copy, so zeroing it leaves the body itself unchanged. One bad component zeroes both.
	physics::b2Vec2 linear = vehicle.body->GetLinearVelocity();
	if (!std::isfinite(linear.x) || !std::isfinite(linear.y))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "%s %s: its body's velocity is not finite; read as 0", kindName,
								  vehicle.getName() != nullptr ? vehicle.getName() : "");
		linear.SetZero();
	}
	// Stored unscaled, in the body's units, while placeBodyAtNode divides world positions by 100.
	// The Z part is left as it was.
	vehicle.velocity.X = linear.x;
	vehicle.velocity.Y = linear.y;
}

float readHeading(Vehicle& vehicle)
{
	// The heading as the Euler z of the drawn node, which faces where the body drives; the basis
	// is the body's forward and right.
	const float angle = vehicle.body->GetAngle();
	// fmod keeps the sign, so a body turned by -450 degrees gives -90 and then 270. The answered
	// angle stays unwrapped and in radians.
	vehicle.rotationDegrees.X = std::fmod(angle * kRadToDeg, 360.0f);
	if (vehicle.rotationDegrees.X < 0.0f)
		vehicle.rotationDegrees.X += 360.0f;
	vehicle.setHeadingBasis(-angle);
	return angle;
}

void placeInWorld(lumora::scene::ISceneNode* node, const lumora::core::CMatrix4<float>& world)
{
	lumora::core::CMatrix4<float> local = world;
	if (lumora::scene::ISceneNode* parent = node->getParent())
	{
		// Brings the parent's transform up to date before it is inverted; a stale one would put
		// the node in the wrong place. With an unrotated parent at X 100, a world X of 130 becomes
		// a local 30. If the parent has no inverse, the world transform is used as it is.
		parent->updateAbsolutePosition(false);
		lumora::core::CMatrix4<float> inverse;
		if (parent->getAbsoluteTransformation().getInverse(inverse))
			local = inverse * world;
	}
	node->setPosition(local.getTranslation());
	node->setRotation(lumora::core::quaternion(local));
}

void placeShadow(Vehicle& vehicle, float angle)
{
	using lumora::core::quaternion;
	using lumora::core::vector3df;
	lumora::scene::ISceneNode* const shadow = vehicle.shadowNode;
	if (shadow == nullptr)
		return;
	const vector3df at = vehicle.getPosition();
	vector3df floorNormal(0.0f, 0.0f, 1.0f);
	if (PhysicAttributes* attributes = vehicle.getPhysicAttributes(); attributes != nullptr && attributes->records != nullptr)
	{
		const float* n = attributes->records[0].normal;
		floorNormal.set(n[0], n[1], n[2]);
	}
	// Stays as constructed when the normal has no usable length, which also avoids a division by
	// zero.
	quaternion tilt;
	const float length = floorNormal.getLength();
	if (length > 1e-6f && std::isfinite(length))
		quaternion::setFromTwoDirections(tilt, floorNormal / length, vector3df(0.0f, 0.0f, 1.0f));
	const quaternion turn = quaternion(0.0f, 0.0f, -angle) * tilt;
	// The shadow lies on the ground in the world; a shadow inside the model is placed so.
	lumora::core::CMatrix4<float> world;
	turn.getMatrix(world);
	// The height comes from the ground and not from the vehicle, so the shadow stays down while
	// the vehicle is in the air.
	world.setTranslation(vector3df(at.X, at.Y, vehicle.groundHeight + kShadowLift));
	placeInWorld(shadow, world);
}

void placeBodyAtNode(Vehicle& vehicle)
{
	lumora::scene::ISceneNode* node = vehicle.getSceneNode();
	if (vehicle.body == nullptr || node == nullptr)
		return;
	// The body turns to where the node faces (its -y), so the chassis frame puts the node back as
	// it was: the Euler angles of a rotation here turn the other way to its quaternion.
	lumora::core::CMatrix4<float> turn;
	node->getRotation().getMatrix(turn);
	const float angle = std::atan2(-turn[4], turn[5]);
	const lumora::core::vector3df at = vehicle.getPosition();
	// World units become body units here: 250 turns into 2.5. An angle that is not finite leaves
	// the body's heading as it is.
	vehicle.body->SetXForm(physics::b2Vec2(at.X / 100.0f, at.Y / 100.0f),
						   std::isfinite(angle) ? angle : vehicle.body->GetAngle());
}

void kickWheels(Vehicle& vehicle, const lumora::core::vector3df& relativeVelocity, float impactKmh)
{
	const float k = impactKmh;
	if (vehicle.wheels == nullptr || vehicle.wheelCount < 4 || !std::isfinite(k) || k == 0.0f ||
		!std::isfinite(relativeVelocity.X) || !std::isfinite(relativeVelocity.Y) || !std::isfinite(relativeVelocity.Z))
		return;
	const lumora::core::vector3df unit = relativeVelocity / k;
	const float f = vehicle.getDirection().dotProduct(unit);
	const float s = vehicle.getSideVector().dotProduct(unit);
	// Each wheel takes its own mix of the forward part f and the side part s. With parts of 20 and
	// 10 before the division by k, the wheels get -10, -30, 30 and 10; times 15 and clamped, that
	// is 0, 0, 450 and 150. A wheel with no kick still loses its ground contact.
	const float kicks[4] = {s - f, -f - s, f + s, f - s};
	for (int i = 0; i < 4; ++i)
	{
		vehicle.wheels[i].verticalSpeed += std::clamp(kicks[i] * k * kKickGain, 0.0f, kMaxKick);
		vehicle.wheels[i].grounded = 0;
	}
}

void landingSoundAndRpm(Vehicle& vehicle, unsigned speedKmh)
{
	if (vehicle.isAirborne() && vehicle.firstEngineFrame == 0)
		vehicle.landingSoundDue = 1;
	if (vehicle.landingSoundDue != 0 && vehicle.anyWheelGrounded())
	{
		// Cleared even when there is no sound manager, so the thump cannot come late.
		vehicle.landingSoundDue = 0;
		if (SoundManager* sounds = SoundManager::getInstance())
		{
			const lumora::core::vector3df at = vehicle.getPosition();
			const float position[3] = {at.X, at.Y, at.Z};
			sounds->play(vehicle.getLightCrashSound(), position);
		}
	}
	if (speedKmh >= kRpmFromKmh)
		vehicle.computeEngineRpm(speedKmh);
}

float fourContactHeight(Vehicle& vehicle, const WheelRecord (&wheels)[4], lumora::core::vector3df (&points)[4],
						bool& logged, const char* warning)
{
	lumora::scene::ISceneNode* node = vehicle.getSceneNode();
	// Only rotated, not moved: the result is the centroid's offset from the node. With contacts at
	// 100, 100, 110 and 110 and an offset of 20, the height is 105 - 20 = 85.
	node->getAbsoluteTransformation().rotateVect(vehicle.wheelCentroidWorld, vehicle.wheelCentroid);
	float height = 0.0f;
	for (int i = 0; i < 4; ++i)
	{
		points[i] = wheels[i].contactPoint;
		height += points[i].Z;
	}
	float z = height * 0.25f - vehicle.wheelCentroidWorld.Z;
	if (!std::isfinite(z))
	{
		if (!logged)
			lumora::os::Printer::logf(lumora::ELL_WARNING, warning, vehicle.getName() != nullptr ? vehicle.getName() : "");
		logged = true;
		z = node->getPosition().Z;
	}
	return z;
}
} // namespace vehiclekind
