// The car's driving step, once per 1/60 s physics sub-step: grip and drift impulses, the drive
// force under the speed limits, sinking and ceilings, and the wheels' own heights and springs, which
// the flat physics world cannot keep.
#include "Game/Kestrane/Vehicle/Car.h"
#include "Game/Kestrane/Vehicle/VehicleStepSupport.h"

#include <cmath>

#include <physics/Box2D.h>

#include "Game/Kestrane/Character.h"
#include "Game/Kestrane/Player.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace cardriving
{
constexpr float kDegToRad = 0.017453292f;
constexpr double kSteerCurve = 1.6180340051651;
constexpr float kGripScale = 0.15f;
constexpr float kComputerFrontGrip = -1.5f;
// A quarter of the computer's front grip, so the front axle of a player's car slides sideways more
// readily.
constexpr float kPlayerFrontGrip = -0.375f;
constexpr float kRearGrip = -1.5f;
constexpr float kGravity = -1961.33f;
// Negative because depth is measured as position minus surface, which falls below zero under
// water.
constexpr float kSinkDepth = -150.0f;
constexpr float kWaterDamping = 600.0f;
constexpr float kYawSettle = 0.2f;
constexpr float kCatchUpRange = 1500.0f;

using vehiclestep::driverKind;
using vehiclestep::ED_COMPUTER;
using vehiclestep::ED_NONE;
using vehiclestep::ED_PLAYER;
using vehiclestep::E_DRIVER;
using vehiclestep::pointVelocity;
using vehiclestep::recordNormal;
using vehiclestep::recordOnGroup;
using vehiclestep::setTimeline;
using vehiclestep::unit;
using vehiclestep::waterHeightAt;

// Midpoint of two wheels, scaled from world units to physics units at 100 to 1: X values of 200
// and 400 give 3.0.
physics::b2Vec2 axlePoint(const WheelRecord& a, const WheelRecord& b)
{
	return physics::b2Vec2((a.contactPoint.X + b.contactPoint.X) * 0.5f / 100.0f,
						   (a.contactPoint.Y + b.contactPoint.Y) * 0.5f / 100.0f);
}

//! The pattern where the car rests on two diagonal wheels.
bool twistedDiagonal(float fl, float fr, float bl, float br)
{
	// A positive value means the ground presses the wheel up, a negative one that the wheel hangs.
	// The tests are strict, so a single wheel at exactly 0 rules the pattern out.
	return (fl < 0.0f && br < 0.0f && fr > 0.0f && bl > 0.0f) || (fr < 0.0f && bl < 0.0f && fl > 0.0f && br > 0.0f);
}

bool liftedLeft(float fl, float fr, float bl, float br) { return fl < 0.0f && bl < 0.0f && br > 0.0f && fr > 0.0f; }

bool liftedRight(float fl, float fr, float bl, float br) { return fr < 0.0f && br < 0.0f && bl > 0.0f && fl > 0.0f; }

} // namespace cardriving

// Advances the car by one sub-step of dt seconds. The order matters: grip uses the contact points
// refreshed first and the steering angle left by the previous sub-step, and the wheel heights use
// the vertical speeds worked out just before them. Without a body, four wheel records or a finite
// dt nothing changes.
void Car::stepDriving(float dt)
{
	using namespace cardriving;
	if (body == nullptr || wheels == nullptr || wheelCount < kWheelCount || !std::isfinite(dt))
		return;
	WheelRecord* const w = wheels;
	PhysicAttributes* const attributes = getPhysicAttributes();
	const NavMesh& nav = PhysicAttributes::navMesh();
	const int waterGroup = nav.groupOfKind(NavMesh::ENK_WATER);
	const int wallGroup = nav.groupOfKind(NavMesh::ENK_WALL_FACES);
	const E_DRIVER kind = driverKind(getDriver());
	const bool reverseState = (vehicleFlags & kDriveReverse) != 0;

	// 1. A standing or twisted car keeps its contact points, so it does not jitter.
	const bool twisted = twistedDiagonal(w[0].prevCompression, w[1].prevCompression, w[2].prevCompression,
										 w[3].prevCompression) ||
						 liftedLeft(w[0].prevCompression, w[1].prevCompression, w[2].prevCompression,
									w[3].prevCompression) ||
						 liftedRight(w[0].prevCompression, w[1].prevCompression, w[2].prevCompression,
									 w[3].prevCompression);
	// The pattern comes from the previous sub-step's compressions. A running settle timer, in
	// milliseconds, forces the refresh even for a standing car; one sub-step takes about 16.7 off
	// it.
	if ((!twisted && speed > 0.01f) || settleTimer > 0.0f)
	{
		settleTimer = std::fmax(settleTimer - dt * 1000.0f, 0.0f);
		if (const lumora::scene::ISceneNode* node = getSceneNode())
			for (int j = 0; j < kWheelCount; ++j)
				node->getAbsoluteTransformation().transformVect(w[j].contactPoint, w[j].attachPoint);
	}

	// 2.
	if (kind == ED_NONE)
	{
		// Otherwise an empty car would go on with the last driver's input, and the spin damping at
		// the end, which waits for zero input, would not start.
		throttle = 0.0f;
		steerAmount = 0.0f;
		reverseValue = 0.0f;
		auxInput = 0.0f;
	}

	// 3. Grip: the lateral speeds at the axles pushed back.
	const physics::b2Mat22 r = body->GetXForm().R;
	const physics::b2Vec2 front = axlePoint(w[0], w[1]);
	const physics::b2Vec2 rear = axlePoint(w[2], w[3]);
	const float s = frontSteerAngle;
	// The body's side axis turned by the steering angle, which is the direction the front wheels
	// resist sliding in. At angle 0 it equals the body's own side axis.
	const physics::b2Vec2 axis(r.col1.x * std::cos(s) + r.col2.x * std::sin(s),
							   r.col1.y * std::cos(s) + r.col2.y * std::sin(s));
	const float m = static_cast<float>(mass);
	const float latF = physics::b2Dot(pointVelocity(*body, front), axis);
	const float latR = physics::b2Dot(pointVelocity(*body, rear), r.col1);
	const float frontGrip = kind == ED_COMPUTER ? kComputerFrontGrip : kPlayerFrontGrip;
	// The grip constants are negative, so the impulse opposes the slide. With mass 1000 and a
	// lateral speed of 2, a computer's front axle gets -450 and a player's -112.5.
	physics::b2Vec2 frontImpulse = (latF * frontGrip * m * kGripScale) * axis;
	physics::b2Vec2 rearImpulse = (latR * kRearGrip * m * kGripScale) * r.col1;

	// 4. Drift: a hard rear slide loosens both axles' grip.
	const float driftBefore = drift;
	if (kind == ED_PLAYER && m > 0.0f)
	{
		// Mass cancels out, leaving 225 times the rear lateral speed. It is measured before the
		// grip is loosened below; measured afterwards, the weaker impulse would end the drift by
		// itself.
		const float slide = rearImpulse.Length() * 1000.0f / m;
		const float slideSq = slide * slide;
		if (drift > 0.0f)
		{
			drift = std::fmin(drift + dt, 1.0f);
			const float o = m * 0.3f / 1000.0f;
			// Fades from full grip to the loosened share as drift grows. With mass 1000 that share
			// is 0.3, so drift 0.5 leaves 0.65 of the front grip and drift 1 leaves 0.3.
			frontImpulse *= (1.0f - drift) + drift * o;
			rearImpulse *= (1.0f - drift) + drift * driftRearGrip * o;
			// The end limit lies below the start limit, so a drift does not flicker around one
			// value. With a threshold of 1 it starts above a lateral speed of about 0.63 and ends
			// below about 0.54.
			if (slideSq < driftThreshold * 15000.0f)
			{
				drift = 0.0f;
				if (Player* player = Player::currentPlayer)
					player->flushStatB();
			}
		}
		else if (slideSq > driftThreshold * 20000.0f || (reverseState && slideSq > driftThreshold * 5000.0f))
		{
			// Set after the scaling, so grip loosens from the next sub-step on. A forward drift
			// starts halfway and needs another half second to reach 1; in reverse it starts
			// complete.
			drift = reverseState ? 1.0f : 0.5f;
		}
	}

	// 5. Tyre smoke.
	if (kind == ED_PLAYER)
	{
		const bool driftBegan = drift != 0.0f && driftBefore == 0.0f;
		const bool braking = reverseState && moveDirection == 1;
		const bool fastEnough = speed >= cruiseSpeedThreshold;
		for (int j = 0; j < kWheelCount; ++j)
		{
			WheelRecord& wheel = w[j];
			const bool able = wheel.grounded != 0 && fastEnough;
			// Smoke starts when a drift begins or while braking, but lasts as long as either goes
			// on. A wheel that loses the ground in mid-drift therefore stays off after landing
			// until a new drift or braking.
			if (wheel.effectOn == 0 && able && (driftBegan || braking))
			{
				if (wheel.effectNode != nullptr)
					wheel.effectNode->setVisible(true);
				setTimeline(wheel.effectNode, true, 1.0f);
				wheel.effectOn = 1;
			}
			else if (!((drift != 0.0f || braking) && able))
			{
				setTimeline(wheel.effectNode, false, 0.0f);
				wheel.effectOn = 0;
			}
		}
	}

	// 6. Rolling drag while coasting.
	physics::b2Vec2 drag(0.0f, 0.0f);
	if (coasting != 0 && speed > 0.5f)
		drag = dragForce * unit(pointVelocity(*body, rear));

	// 7.
	driveForceVector[0] = -r.col2.x * 2.0f * driveForce;
	driveForceVector[1] = -r.col2.y * 2.0f * driveForce;
	const physics::b2Vec2 force(driveForceVector[0], driveForceVector[1]);

	// 8. Drive and grip, on the ground or in the water only.
	const lumora::core::vector3df position = getPosition();
	const float at[3] = {position.X, position.Y, position.Z};
	float surface = 0.0f;
	const bool underWater = waterHeightAt(attributes, 0, waterGroup, at, surface) && position.Z < surface;
	// While a hit is being worked off, a stop mark is set or the car is in the air, neither drive
	// force nor grip reaches the body.
	if ((collisionHold & 1) == 0 && (vehicleFlags & kStopMarkA) == 0 && (anyWheelGrounded() || underWater))
	{
		float limit = maxSpeed;
		const float healthRatio = maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 1.0f;
		// A badly damaged car slows with its health, but not below 30% of its top speed. For a top
		// speed of 100, a health ratio of 0.2 gives 40 and 0.1 gives 30.
		if (healthRatio <= 0.3f)
			limit = std::fmax(2.0f * maxSpeed * healthRatio, 2.0f * maxSpeed * 0.15f);

		const Player* player = Player::currentPlayer;
		const LevelObject* chased = player != nullptr ? player->getCurrentVehicle() : nullptr;
		// Steering lowers the limit, then the distance ahead shifts it by up to 80% either way.
		// From 100, half steering gives 65, and a player's vehicle 750 units ahead raises that to
		// 91; one far behind lowers it instead.
		if ((vehicleFlags & kCatchUp) != 0 && chased != nullptr)
		{
			limit *= 1.0f - 0.7f * steerAmount;
			const float ahead = getDirection().dotProduct(chased->getPosition() - position) / kCatchUpRange;
			limit += limit * std::fmin(std::fmax(ahead, -1.0f), 1.0f) * 0.8f;
		}

		sunk = 0;
		if (recordOnGroup(attributes, 0, waterGroup) && position.Z < surface)
		{
			const float depth = position.Z - surface;
			float o = 1.0f;
			// Deeper than 150 units, or airborne, the limit falls to 0 and the drive force stops.
			// At a depth of 75 the limit is halved and the drag is 2.5 times dragForce, replacing
			// any coasting drag.
			if (depth < kSinkDepth || isAirborne())
				sunk = 1;
			else
				o = depth / kSinkDepth;
			drag = (dragForce * o * 5.0f) * unit(pointVelocity(*body, rear));
			limit *= 1.0f - o;
		}

		if (attributes != nullptr && attributes->squeezed != 0)
		{
			physics::b2Vec2 out(0.0f, 0.0f);
			if (attributes->records != nullptr && attributes->recordCount > 0)
			{
				const BodyRecord& chassis = attributes->records[0];
				out = chassis.normal[2] < chassis.ceilingNormal[2]
						  ? physics::b2Vec2(chassis.normal[0], chassis.normal[1])
						  : physics::b2Vec2(-chassis.ceilingNormal[0], -chassis.ceilingNormal[1]);
				out = unit(out);
			}
			// Driving or moving further into the gap stops the car dead, while a force leading out
			// is let through so it can free itself. With no records the direction stays zero and
			// the force is applied.
			if (physics::b2Dot(out, force) < 0.0f || physics::b2Dot(out, body->GetLinearVelocity()) < 0.0f)
			{
				body->SetLinearVelocity(physics::b2Vec2(0.0f, 0.0f));
				body->SetAngularVelocity(0.0f);
				for (int j = 0; j < kWheelCount; ++j)
					w[j].verticalSpeed = 0.0f;
				// Both velocities are cleared together, or the wheel step below would read the
				// sudden stop as a jolt.
				prevVelocity.set(0.0f, 0.0f, 0.0f);
				velocity.set(0.0f, 0.0f, 0.0f);
			}
			else
			{
				body->ApplyForce(force, rear);
			}
			// The mark is used up here, so normal driving returns unless it is set again.
			attributes->squeezed = 0;
		}
		else
		{
			const physics::b2Vec2 v = body->GetLinearVelocity();
			const float vSq = v.x * v.x + v.y * v.y;
			const float capSq = cruiseSpeed * cruiseSpeed;
			if (vSq > capSq)
				body->SetLinearVelocity((capSq / vSq) * v);
			else if (vSq < capSq)
				body->ApplyForce((speed < limit ? force : physics::b2Vec2(0.0f, 0.0f)) - drag, rear);
			// Applied at the axles and not at the centre, so unequal grip front and rear also
			// turns the car.
			body->ApplyImpulse(rearImpulse, rear);
			body->ApplyImpulse(frontImpulse, front);
		}
	}

	// 9. A hit car coasts to rest.
	if ((collisionHold & 1) != 0)
	{
		int touching = 0;
		for (int j = 0; j < kWheelCount; ++j)
			touching += w[j].grounded != 0 || w[j].groundHeight < 0.0f ? 1 : 0;
		// Each touching wheel adds a quarter of the braking: with four down and a 1/60 s step the
		// car keeps 0.975 of its speed, with none it loses nothing.
		const float o = std::fmin(std::fmax(1.0f - static_cast<float>(touching) * 0.25f * dt * 1.5f, 0.0f), 1.0f);
		const physics::b2Vec2 v = o * body->GetLinearVelocity();
		const float spin = o * body->GetAngularVelocity();
		body->SetLinearVelocity(v);
		body->SetAngularVelocity(spin);
		if (v.x * v.x + v.y * v.y + spin * spin < 0.001f)
		{
			// The hold is still set during this call; clearing it afterwards lets steering resume
			// in this same sub-step.
			onEvent(0);
			collisionHold = 0;
		}
	}

	// 10. Wheels against a wall slide along it.
	for (int j = 0; j < kWheelCount; ++j)
		if (w[j].grounded != 0 && recordOnGroup(attributes, j + 1, wallGroup))
		{
			// Record 0 belongs to the chassis, so wheel j uses record j + 1. The push adds up over
			// the wheels that touch a wall.
			const float* n = attributes->records[j + 1].normal;
			body->SetLinearVelocity(body->GetLinearVelocity() + physics::b2Vec2(n[0], n[1]));
		}

	// 11. Steering: the player's follows a curve and fades with speed.
	if ((collisionHold & 1) == 0)
	{
		const float sign = steerDirection != 0 ? 1.0f : -1.0f;
		float angle = 0.0f;
		if (kind != ED_PLAYER)
		{
			angle = maxSteerAngle * kDegToRad * steerAmount * sign;
		}
		else
		{
			// The curve softens small inputs: half steering gives about 0.33 of the angle. Both
			// ends are then set exactly.
			float share = static_cast<float>(std::pow(static_cast<double>(steerAmount), kSteerCurve));
			if (steerAmount == 0.0f)
				share = 0.0f;
			else if (steerAmount == 1.0f)
				share = 1.0f;
			const float speedShare = maxSpeed > 0.0f ? speed / maxSpeed : 0.0f;
			// At top speed with a steerSpeedFactor of 0.6, 40% of the angle is left.
			angle = maxSteerAngle * kDegToRad * share * sign * (1.0f - speedShare * steerSpeedFactor);
		}
		frontSteerAngle = -(angle * steerFactor);
	}

	// 12. Wheel vertical speed: gravity, the chassis's change of velocity, and water.
	const lumora::core::vector3df dv = velocity - prevVelocity;
	for (int j = 0; j < kWheelCount; ++j)
	{
		WheelRecord& wheel = w[j];
		const float* n = recordNormal(attributes, j + 1);
		// The chassis's change of velocity along the ground normal, times 100 to reach world
		// units.
		const float inertial = -(dv.X * n[0] + dv.Y * n[1] + dv.Z * n[2]) * 100.0f * dt;
		const float a = kGravity * dt + inertial;
		const float cp[3] = {wheel.contactPoint.X, wheel.contactPoint.Y, wheel.contactPoint.Z};
		float h = 0.0f;
		float water = 0.0f;
		// A zero waterFactor turns the water's effect off, which also keeps the division below
		// from a zero divisor.
		if (waterHeightAt(attributes, j + 1, waterGroup, cp, h) && cp[2] < h && waterFactor != 0.0f)
		{
			water = -(a * (cp[2] - h)) / waterFactor;
			if (wheel.verticalSpeed < 0.0f)
				wheel.verticalSpeed += kWaterDamping * dt;
			else if (wheel.verticalSpeed > 0.0f)
				wheel.verticalSpeed -= kWaterDamping * dt;
		}
		wheel.verticalSpeed += a + water;
	}

	// 13. Twist correction, in this order.
	{
		// These are still the last sub-step's compressions. The correction has to follow the
		// gravity step, which would otherwise set the stopped wheels moving again. When one side
		// hangs, the pressed wheels of the other side are stopped and the hanging ones go on
		// falling.
		const float fl = w[0].compression, fr = w[1].compression, bl = w[2].compression, br = w[3].compression;
		if (twistedDiagonal(fl, fr, bl, br))
			for (int j = 0; j < kWheelCount; ++j)
				w[j].verticalSpeed = 0.0f;
		if (liftedLeft(fl, fr, bl, br))
			w[1].verticalSpeed = w[3].verticalSpeed = 0.0f;
		if (liftedRight(fl, fr, bl, br))
			w[0].verticalSpeed = w[2].verticalSpeed = 0.0f;
	}

	// 14. Ground heights, wheel heights and springs.
	const lumora::core::aabbox3df* box = getBoundingBox();
	const float boxHeight = box != nullptr ? box->MaxEdge.Z - box->MinEdge.Z : 0.0f;
	// A record on no triangle answers 999999: no ground is known there, and the car keeps its
	// height rather than leaping to the sentinel.
	if (attributes != nullptr)
	{
		groundHeight = attributes->setPosition(at, boxHeight, 0, 0);
		// Written as a negated comparison so that a NaN height also falls back to the car's own.
		if (!(groundHeight < physics_sentinel::kNoCeiling))
			groundHeight = position.Z;
	}
	for (int j = 0; j < kWheelCount; ++j)
	{
		WheelRecord& wheel = w[j];
		const float* n = recordNormal(attributes, j + 1);
		const float cp[3] = {wheel.contactPoint.X, wheel.contactPoint.Y, wheel.contactPoint.Z};
		float g = 0.0f;
		if (attributes != nullptr)
		{
			const bool onTriangle = j + 1 < attributes->recordCount &&
									attributes->records[j + 1].navTriangle != physics_sentinel::kNoTriangle;
			// A grounded wheel on a known triangle goes on from its own record; otherwise the
			// query is given record 0, the chassis's.
			g = wheel.grounded != 0 && onTriangle ? attributes->setPosition(cp, boxHeight, j + 1, 0)
												  : attributes->setPositionFrom(0, boxHeight, cp, j + 1);
			if (!(g < physics_sentinel::kNoCeiling))
				g = cp[2];
		}
		wheel.groundHeight = g;
		// Ground above the contact point counts as positive, reduced on slopes: 10 units at a
		// normal Z of 0.8 give 8. The clamp keeps it within the suspension's travel.
		wheel.compression = std::fmin(std::fmax((g - cp[2]) * n[2], -maxExtension), maxCompression);
		wheel.contactPoint.Z += wheel.verticalSpeed * dt;
		if (wheel.grounded != 0 && wheel.verticalSpeed < 0.0f)
			wheel.verticalSpeed = -(velocity.X * n[0] + velocity.Y * n[1] + velocity.Z * n[2]) * 100.0f;
		// One unit of tolerance keeps a wheel grounded over small bumps. With ground at 100, a
		// wheel at 100.9 is set down to 100, while one at 101.5 is in the air.
		wheel.grounded = wheel.contactPoint.Z <= g + 1.0f ? 1 : 0;
		if (wheel.grounded != 0)
			wheel.contactPoint.Z = g;
		// A load of zero counts as 1, since the spring formula divides by it.
		const float load = wheel.load != 0.0f ? wheel.load : 1.0f;
		wheel.springSpeed +=
			(wheel.springOffset * springStiffness * -1000.0f / load - wheel.springSpeed * springDamping - 9.8f) * dt;
		// A rising compression pushes the spring offset down by the same amount: going from 2 to 5
		// takes off 3. This needs the old compression, so prevCompression is overwritten last.
		wheel.springOffset += wheel.springSpeed * dt - (wheel.compression - wheel.prevCompression);
		wheel.springOffset = std::fmin(std::fmax(wheel.springOffset, -maxExtension), maxCompression);
		wheel.prevCompression = wheel.compression;
	}

	// 15. Jumps.
	if (isAirborne())
	{
		wasAirborne = 1;
	}
	else if (wasAirborne != 0)
	{
		// Cleared on the first sub-step back on the ground, so the landing is handled once.
		wasAirborne = 0;
		if (kind == ED_PLAYER)
			if (Player* player = Player::currentPlayer)
				player->flushStatA();
	}

	// 16.
	updateLights(dt);

	// 17. A mark ends once the car no longer slides on its rear wheels.
	endFinishedSkidStrips();

	// 18. Without any input the spin dies out.
	if (throttle == 0.0f && reverseValue == 0.0f && steerAmount == 0.0f)
		body->SetAngularVelocity(approachValue(body->GetAngularVelocity(), 0.0f, kYawSettle, dt));

	// 19.
	firstEngineFrame = 0;
}
