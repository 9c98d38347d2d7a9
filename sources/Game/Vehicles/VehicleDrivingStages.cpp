/*
 * Turns a vehicle's inputs, wheels and ground records into contact points, speed limits, steering
 * angles, forces and vertical wheel speeds. Nothing is kept here between calls: what one stage
 * leaves for another lives in the vehicle, its WheelRecord array and the PhysicAttributes. Record
 * 0 there belongs to the chassis and record j + 1 to wheel j, with the wheels ordered front left,
 * front right, back left, back right. chassisGround has to run before wheelGround, because it
 * answers the box height and places record 0, from which a wheel off its triangle is searched.
 */
#include "Game/Vehicles/VehicleDrivingStages.h"

#include <cmath>

#include <physics/Box2D.h>

#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Vehicles/VehicleKindSupport.h"
#include "Game/World/BodyRecord.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/scene/ISceneNode.h"

namespace vehiclekind
{
namespace
{
constexpr float kDegToRad = 0.017453292f;
constexpr double kSteerCurve = 1.6180340051651;
constexpr float kGravity = -1961.33f;
constexpr float kWaterDamping = 600.0f;
constexpr float kYawSettle = 0.2f;
constexpr int kFourWheels = 4;

// One diagonal pair is negative and the other positive. The tests are strict, so a wheel at
// exactly zero matches none of the patterns.
bool twistedDiagonal(float fl, float fr, float bl, float br)
{
	return (fl < 0.0f && br < 0.0f && fr > 0.0f && bl > 0.0f) || (fr < 0.0f && bl < 0.0f && fl > 0.0f && br > 0.0f);
}

bool liftedLeft(float fl, float fr, float bl, float br) { return fl < 0.0f && bl < 0.0f && br > 0.0f && fr > 0.0f; }

bool liftedRight(float fl, float fr, float bl, float br) { return fr < 0.0f && br < 0.0f && bl > 0.0f && fl > 0.0f; }
} // namespace

bool isTwisted(float fl, float fr, float bl, float br)
{
	return twistedDiagonal(fl, fr, bl, br) || liftedLeft(fl, fr, bl, br) || liftedRight(fl, fr, bl, br);
}

void refreshContactPoints(Vehicle& vehicle, float dt)
{
	WheelRecord* const w = vehicle.wheels;
	// Compressions of records 0 to 3 are read whatever wheelCount says, so the array must hold
	// four.
	const bool twisted = isTwisted(w[0].prevCompression, w[1].prevCompression, w[2].prevCompression, w[3].prevCompression);
	if ((!twisted && vehicle.speed > 0.01f) || vehicle.settleTimer > 0.0f)
	{
		// The timer counts milliseconds while dt is in seconds: a step of 0.02 takes off 20. While
		// it runs, the contact points follow even on a standing or twisted vehicle.
		vehicle.settleTimer = std::fmax(vehicle.settleTimer - dt * 1000.0f, 0.0f);
		if (const lumora::scene::ISceneNode* node = vehicle.getSceneNode())
			for (int j = 0; j < vehicle.wheelCount; ++j)
				node->getAbsoluteTransformation().transformVect(w[j].contactPoint, w[j].attachPoint);
	}
}

float healthSpeedLimit(const Vehicle& vehicle)
{
	const float top = vehicle.maxSpeed;
	const float healthRatio =
		vehicle.maxHealth > 0 ? static_cast<float>(vehicle.health) / static_cast<float>(vehicle.maxHealth) : 1.0f;
	// With a top speed of 100, 31% health still allows 100, 20% allows 40, and from 15% down the
	// floor of 30 holds, so a nearly dead vehicle can still move.
	return healthRatio <= 0.3f ? std::fmax(2.0f * top * healthRatio, 2.0f * top * 0.15f) : top;
}

float catchUpLimit(const Vehicle& vehicle, float limit, float range, float gain)
{
	const Player* player = Player::currentPlayer;
	const LevelObject* chased = player != nullptr ? player->getCurrentVehicle() : nullptr;
	if ((vehicle.vehicleFlags & Vehicle::kCatchUp) == 0 || chased == nullptr)
		return limit;
	// Full steering leaves 30% of the limit, before the distance is weighed in.
	limit *= 1.0f - 0.7f * vehicle.steerAmount;
	// Positive when the player's vehicle is in front. With a limit of 20, no steering, a range of
	// 50 and a gain of 0.4, being 25 behind it gives 24; being 50 or more ahead of it gives 12.
	const float ahead = vehicle.getDirection().dotProduct(chased->getPosition() - vehicle.getPosition()) / range;
	return limit + limit * std::fmin(std::fmax(ahead, -1.0f), 1.0f) * gain;
}

void applyDrive(Vehicle& vehicle, PhysicAttributes* attributes, const physics::b2Vec2& force, bool driveOn,
				const physics::b2Vec2& drag, const physics::b2Vec2& rear, const physics::b2Vec2& front,
				const physics::b2Vec2& rearImpulse, const physics::b2Vec2& frontImpulse)
{
	physics::b2Body* const body = vehicle.body;
	if (attributes != nullptr && attributes->squeezed != 0)
	{
		const physics::b2Vec2 out = squeezeOut(attributes);
		// A force or a motion against the way out would press the body deeper, so everything is
		// stopped instead. A zero way out makes both products zero, and the force is applied.
		if (physics::b2Dot(out, force) < 0.0f || physics::b2Dot(out, body->GetLinearVelocity()) < 0.0f)
		{
			body->SetLinearVelocity(physics::b2Vec2(0.0f, 0.0f));
			body->SetAngularVelocity(0.0f);
			for (int j = 0; j < vehicle.wheelCount; ++j)
				vehicle.wheels[j].verticalSpeed = 0.0f;
			// With both velocities cleared, no difference is left for addWheelVerticalSpeed to
			// take as a jolt.
			vehicle.prevVelocity.set(0.0f, 0.0f, 0.0f);
			vehicle.velocity.set(0.0f, 0.0f, 0.0f);
		}
		else
		{
			body->ApplyForce(force, rear);
		}
		// The mark is used up here and must be set again for each squeezed step. Drag and grip
		// impulses are skipped in that step.
		attributes->squeezed = 0;
		return;
	}
	const physics::b2Vec2 v = body->GetLinearVelocity();
	const float vSq = v.x * v.x + v.y * v.y;
	const float capSq = vehicle.cruiseSpeed * vehicle.cruiseSpeed;
	if (vSq > capSq)
		body->SetLinearVelocity((capSq / vSq) * v);
	else if (vSq < capSq)
		body->ApplyForce((driveOn ? force : physics::b2Vec2(0.0f, 0.0f)) - drag, rear);
	// The grip impulses are applied whatever the speed, even when the cap or a switched-off drive
	// left out the force.
	body->ApplyImpulse(rearImpulse, rear);
	body->ApplyImpulse(frontImpulse, front);
}

void coastToRest(Vehicle& vehicle, float dt)
{
	if ((vehicle.collisionHold & 1) == 0)
		return;
	physics::b2Body* const body = vehicle.body;
	int touching = 0;
	// A wheel counts as touching when it is grounded or when its ground lies below height zero.
	for (int j = 0; j < vehicle.wheelCount; ++j)
		touching += vehicle.wheels[j].grounded != 0 || vehicle.wheels[j].groundHeight < 0.0f ? 1 : 0;
	// Four touching wheels and a dt of 0.02 give 0.97, two give 0.985. With none touching the
	// factor is 1, so a vehicle in the air keeps its speed and spin.
	const float o = std::fmin(std::fmax(1.0f - static_cast<float>(touching) * 0.25f * dt * 1.5f, 0.0f), 1.0f);
	const physics::b2Vec2 v = o * body->GetLinearVelocity();
	const float spin = o * body->GetAngularVelocity();
	body->SetLinearVelocity(v);
	body->SetAngularVelocity(spin);
	if (v.x * v.x + v.y * v.y + spin * spin < 0.001f)
	{
		vehicle.onEvent(0);
		vehicle.collisionHold = 0;
	}
}

void slideAlongWalls(Vehicle& vehicle, const PhysicAttributes* attributes, int wallGroup)
{
	for (int j = 0; j < vehicle.wheelCount; ++j)
		if (vehicle.wheels[j].grounded != 0 && recordOnGroup(attributes, j + 1, wallGroup))
		{
			const float* n = attributes->records[j + 1].normal;
			// Each touching wheel adds the flat part of its own wall normal, so two wheels on a
			// wall push twice as hard. The amount is per call and is not scaled by time.
			vehicle.body->SetLinearVelocity(vehicle.body->GetLinearVelocity() + physics::b2Vec2(n[0], n[1]));
		}
}

float steeringAngle(const Vehicle& vehicle, bool player)
{
	const float amount = vehicle.steerAmount;
	const float sign = vehicle.steerDirection != 0 ? 1.0f : -1.0f;
	float angle = 0.0f;
	if (!player)
	{
		// Other drivers steer in straight proportion to the amount, without the curve or the
		// fading by speed.
		angle = vehicle.maxSteerAngle * kDegToRad * amount * sign;
	}
	else
	{
		float share = static_cast<float>(std::pow(static_cast<double>(amount), kSteerCurve));
		if (amount == 0.0f)
			share = 0.0f;
		else if (amount == 1.0f)
			share = 1.0f;
		const float speedShare = vehicle.maxSpeed > 0.0f ? vehicle.speed / vehicle.maxSpeed : 0.0f;
		// With a maximum of 30 degrees, half input passes the curve as about 0.326, so 9.8
		// degrees. At half the top speed and a steerSpeedFactor of 0.5 that shrinks by a quarter,
		// to about 7.3.
		angle = vehicle.maxSteerAngle * kDegToRad * share * sign * (1.0f - speedShare * vehicle.steerSpeedFactor);
	}
	return -(angle * vehicle.steerFactor);
}

void addWheelVerticalSpeed(Vehicle& vehicle, int index, const PhysicAttributes* attributes, int waterGroup, float dt,
						   bool buoyant)
{
	WheelRecord& wheel = vehicle.wheels[index];
	const lumora::core::vector3df dv = vehicle.velocity - vehicle.prevVelocity;
	const float* n = recordNormal(attributes, index + 1);
	// The chassis's change of velocity along this wheel's ground normal acts on the wheel with the
	// opposite sign.
	const float inertial = -(dv.X * n[0] + dv.Y * n[1] + dv.Z * n[2]) * 100.0f * dt;
	const float a = kGravity * dt + inertial;
	const float cp[3] = {wheel.contactPoint.X, wheel.contactPoint.Y, wheel.contactPoint.Z};
	float h = 0.0f;
	float water = 0.0f;
	if (waterHeightAt(attributes, index + 1, waterGroup, cp, h) && cp[2] < h && vehicle.waterFactor != 0.0f)
	{
		// The depth is negative here, so its product with a negative pull is a lift. With a pull
		// of -20, a depth of 5 and a waterFactor of 10, a buoyant wheel gets +10 and any other
		// -10; at a depth of 10 the lift cancels the pull.
		water = (buoyant ? a : -a) * (cp[2] - h) / vehicle.waterFactor;
		if (wheel.verticalSpeed < 0.0f)
			wheel.verticalSpeed += kWaterDamping * dt;
		else if (wheel.verticalSpeed > 0.0f)
			wheel.verticalSpeed -= kWaterDamping * dt;
	}
	wheel.verticalSpeed += a + water;
}

void correctTwist(WheelRecord* w)
{
	// In this order.
	const float fl = w[0].compression, fr = w[1].compression, bl = w[2].compression, br = w[3].compression;
	if (twistedDiagonal(fl, fr, bl, br))
		for (int j = 0; j < kFourWheels; ++j)
			w[j].verticalSpeed = 0.0f;
	// Only the pressed side is stopped, here the right wheels; the lifted side keeps its vertical
	// speed.
	if (liftedLeft(fl, fr, bl, br))
		w[1].verticalSpeed = w[3].verticalSpeed = 0.0f;
	if (liftedRight(fl, fr, bl, br))
		w[0].verticalSpeed = w[2].verticalSpeed = 0.0f;
}

float chassisGround(Vehicle& vehicle, PhysicAttributes* attributes)
{
	const lumora::core::aabbox3df* box = vehicle.getBoundingBox();
	const float boxHeight = box != nullptr ? box->MaxEdge.Z - box->MinEdge.Z : 0.0f;
	// A record on no triangle answers 999999: no ground is known there, and the vehicle keeps its
	// height rather than leaping to the sentinel.
	if (attributes != nullptr)
	{
		const lumora::core::vector3df position = vehicle.getPosition();
		const float at[3] = {position.X, position.Y, position.Z};
		vehicle.groundHeight = attributes->setPosition(at, boxHeight, 0, 0);
		// The negated comparison also catches a NaN, which a plain greater-or-equal test would let
		// through.
		if (!(vehicle.groundHeight < physics_sentinel::kNoCeiling))
			vehicle.groundHeight = position.Z;
	}
	return boxHeight;
}

float wheelGround(WheelRecord& wheel, PhysicAttributes* attributes, int index, float boxHeight)
{
	const float cp[3] = {wheel.contactPoint.X, wheel.contactPoint.Y, wheel.contactPoint.Z};
	float g = 0.0f;
	if (attributes != nullptr)
	{
		// The bounds test comes first, so a wheel without a record is never read. A grounded wheel
		// that has lost its triangle is searched from the chassis like one in the air.
		const bool onTriangle = index + 1 < attributes->recordCount &&
								attributes->records[index + 1].navTriangle != physics_sentinel::kNoTriangle;
		g = wheel.grounded != 0 && onTriangle ? attributes->setPosition(cp, boxHeight, index + 1, 0)
											  : attributes->setPositionFrom(0, boxHeight, cp, index + 1);
		if (!(g < physics_sentinel::kNoCeiling))
			g = cp[2];
	}
	wheel.groundHeight = g;
	return g;
}

void settleSpin(Vehicle& vehicle, float dt)
{
	// All three inputs must be exactly zero; the slightest steering leaves the spin alone. A spin
	// of 0.1 is gone after half a second.
	if (vehicle.throttle == 0.0f && vehicle.reverseValue == 0.0f && vehicle.steerAmount == 0.0f)
		vehicle.body->SetAngularVelocity(
			Vehicle::approachValue(vehicle.body->GetAngularVelocity(), 0.0f, kYawSettle, dt));
}

void noteJump(Vehicle& vehicle, bool airborne, bool player)
{
	if (airborne)
	{
		vehicle.wasAirborne = 1;
	}
	else if (vehicle.wasAirborne != 0)
	{
		// Cleared for every vehicle, so the flush happens once per landing and not on each
		// grounded step.
		vehicle.wasAirborne = 0;
		if (player)
			if (Player* p = Player::currentPlayer)
				p->flushStatA();
	}
}

physics::b2Vec2 squeezeOut(const PhysicAttributes* attributes)
{
	physics::b2Vec2 out(0.0f, 0.0f);
	if (attributes != nullptr && attributes->records != nullptr && attributes->recordCount > 0)
	{
		const BodyRecord& chassis = attributes->records[0];
		// The smaller Z marks the steeper surface: a ground normal at 0.7 against a ceiling at 0.9
		// picks the ground's X and Y. On a tie the reversed ceiling normal is taken.
		out = chassis.normal[2] < chassis.ceilingNormal[2]
				  ? physics::b2Vec2(chassis.normal[0], chassis.normal[1])
				  : physics::b2Vec2(-chassis.ceilingNormal[0], -chassis.ceilingNormal[1]);
		out = unit(out);
	}
	return out;
}
} // namespace vehiclekind
