// The motorbike's driving step, once per 1/60 s physics sub-step: the car's model on two wheels,
// with the burnout pivot, the rider's wheelie push and the lean's steering share.
#include "Game/Vehicles/Moto.h"

#include <algorithm>
#include <cmath>

#include <physics/Box2D.h>

#include "Game/Achievements/Achievements.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/VehicleDrivingStages.h"
#include "Game/Vehicles/VehicleKindSupport.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/scene/ISceneNode.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace motodriving
{
constexpr float kDegToRad = 0.017453292f;
constexpr double kSteerCurve = 1.6180340051651;
// The shares are negative so that the impulse opposes the sideways speed. A computer rider gets
// the stronger pair, and a bike without a driver falls to the player's values.
constexpr float kPlayerFrontGrip = -0.05f;
constexpr float kComputerFrontGrip = -0.1f;
constexpr float kPlayerRearGrip = -0.1f;
constexpr float kComputerRearGrip = -0.15f;
constexpr float kGravity = -1961.33f;
constexpr float kSinkDepth = -150.0f;
constexpr float kYawSettle = 0.2f;
constexpr float kCatchUpRange = 4500.0f;
constexpr float kCatchUpGain = 0.67f;
constexpr float kBurnoutForce = 5000.0f;
constexpr float kBurnoutDrag = 1000.0f;
constexpr float kDriftLimit = 175000.0f;
constexpr float kReverseDriftLimit = 5000.0f;
constexpr float kAuxPush = 50000.0f;
constexpr float kHalfPi = 1.5707964f;
} // namespace motodriving

// The stages depend on their order. Some read what a later one wrote a step ago: grip uses the old
// frontSteerAngle, and steering the old pitchSquare. The member velocity is the frame's value from
// syncFromPhysics unless a stage zeroes it, while the body's own velocity shows changes made
// within this step.
void Moto::stepDriving(float dt)
{
	using namespace motodriving;
	using namespace vehiclekind;
	// A dt that is not finite would spread into the timer, the wheel heights and the spring state,
	// and stay there.
	if (body == nullptr || !std::isfinite(dt))
		return;
	WheelRecord& front = wheelRecords[0];
	WheelRecord& back = wheelRecords[1];
	PhysicAttributes* const attributes = getPhysicAttributes();
	const NavMesh& nav = PhysicAttributes::navMesh();
	const int waterGroup = nav.groupOfKind(NavMesh::ENK_WATER);
	const int wallGroup = nav.groupOfKind(NavMesh::ENK_WALL_FACES);
	const E_DRIVER kind = driverKind(getDriver());
	const bool reverseState = (vehicleFlags & kDriveReverse) != 0;

	// 1. Both contact points follow the node every step.
	lastStepTime = dt;
	// The timer holds milliseconds and dt seconds, so the 1000 set by updateChassisFrame runs out
	// after 60 steps of 1/60 s.
	settleTimer = std::fmax(settleTimer - dt * 1000.0f, 0.0f);
	// This overwrites the contact heights too. What stage 14 settled last time comes back through
	// the node, which updateChassisFrame placed from the wheels' mean height and pitch.
	if (const lumora::scene::ISceneNode* node = getSceneNode())
		for (WheelRecord& wheel : wheelRecords)
			node->getAbsoluteTransformation().transformVect(wheel.contactPoint, wheel.attachPoint);

	// 2. The rider's burnout pose, and whether a burnout runs.
	const float aux = riderAuxInput();
	if (kind != ED_NONE)
	{
		if (Character* character = rider())
		{
			const bool burnoutPose = character->animation.isPlaying(kBurnoutPose);
			if ((aux < 0.0f && moveDirection == 0) || burnout != 0)
			{
				if (!burnoutPose)
					playRiderPose(kBurnoutPose, true);
			}
			else if (burnoutPose && character->target == nullptr)
			{
				playRiderPose(moveDirection == 0 ? kStandPose : kRidePose);
			}
		}
		// Starting needs moveDirection 0, going on does not: a running burnout lasts until the
		// input is no longer negative, the throttle is 0, or stage 3 finds the back wheel off the
		// ground.
		if (aux < 0.0f && throttle > 0.0f && moveDirection == 0)
			burnout = 1;
		if (aux >= 0.0f || throttle == 0.0f)
			burnout = 0;
	}
	else
	{
		throttle = 0.0f;
		steerAmount = 0.0f;
		reverseValue = 0.0f;
		auxInput = 0.0f;
		burnout = 0;
	}

	// 3. The burnout pivot: a joint to the ground at the front wheel, while the back wheel bites.
	physics::b2World* world = PhysicAttributes::world();
	if (burnout != 0 && back.grounded != 0 && world != nullptr)
	{
		body->WakeUp();
		// One joint is kept for the whole burnout; making one per step would pile up joints at
		// shifting anchors.
		if (pivotJoint == nullptr)
		{
			lumora::core::vector3df at = front.contactPoint;
			if (front.node != nullptr)
			{
				// The wheel's absolute position is refreshed before it is read, or the pivot could
				// land where the wheel stood earlier. Dividing by 100 turns world units into
				// physics units.
				front.node->updateAbsolutePosition(false);
				at = front.node->getAbsolutePosition();
			}
			physics::b2RevoluteJointDef def;
			def.Initialize(body, world->GetGroundBody(), physics::b2Vec2(at.X / 100.0f, at.Y / 100.0f));
			// The joint carries the address of the member that holds it, so code handed the joint
			// can reach and clear that member.
			def.userData = &pivotJoint;
			pivotJoint = world->CreateJoint(&def);
		}
	}
	else
	{
		burnout = 0;
		destroyPivotJoint();
	}

	// 4. Grip at the two wheels.
	const physics::b2Mat22 r = body->GetXForm().R;
	const physics::b2Vec2 frontAt(front.contactPoint.X / 100.0f, front.contactPoint.Y / 100.0f);
	const physics::b2Vec2 backAt(back.contactPoint.X / 100.0f, back.contactPoint.Y / 100.0f);
	const float s = frontSteerAngle;
	// This is the body's x axis turned by the steering angle towards its y axis. At angle 0 it
	// equals r.col1, the axis the back wheel uses.
	const physics::b2Vec2 axis(r.col1.x * std::cos(s) + r.col2.x * std::sin(s),
							   r.col1.y * std::cos(s) + r.col2.y * std::sin(s));
	const float m = static_cast<float>(mass);
	const float latF = physics::b2Dot(pointVelocity(*body, frontAt), axis);
	const float latR = physics::b2Dot(pointVelocity(*body, backAt), r.col1);
	// Each impulse removes a share of the sideways momentum. With mass 200 and a slide of 2, the
	// player's front wheel gets -0.05 * 2 * 200 = -20 along the axis, a computer's -40.
	physics::b2Vec2 frontImpulse = (latF * (kind == ED_COMPUTER ? kComputerFrontGrip : kPlayerFrontGrip) * m) * axis;
	physics::b2Vec2 rearImpulse = (latR * (kind == ED_COMPUTER ? kComputerRearGrip : kPlayerRearGrip) * m) * r.col1;

	// 5. Drift.
	const float driftBefore = drift;
	if (kind == ED_PLAYER && m > 0.0f)
	{
		// The mass cancels out, leaving 100 times the back wheel's sideways speed. With
		// driftThreshold 1, a drift starts above about 4.2 going forward (17.64 * 10000 > 175000).
		// The slide is taken before the grip is weakened below, so the weakening does not end the
		// drift by itself.
		const float slide = rearImpulse.Length() * 1000.0f / m;
		const float slideSq = slide * slide;
		if (drift > 0.0f)
		{
			drift = std::fmin(drift + dt * 0.5f, 1.0f);
			// Grip blends from full to the share o as drift nears 1. With threshold 1 and mass
			// 200, o is 0.06, so a full drift keeps 6% of the front grip and 0.9% of the rear.
			const float o = driftThreshold * 0.3f * m / 1000.0f;
			frontImpulse *= (1.0f - drift) + drift * o;
			rearImpulse *= (1.0f - drift) + drift * o * 0.15f;
			if (slideSq < driftThreshold * kDriftLimit)
			{
				// Closes the distance that updateChassisFrame adds through addStatB while drift is
				// above 0.
				drift = 0.0f;
				if (Player* player = Player::currentPlayer)
					player->flushStatB();
			}
		}
		else if (slideSq > driftThreshold * kDriftLimit || (reverseState && slideSq > driftThreshold * kReverseDriftLimit))
		{
			drift = reverseState ? 1.0f : 0.25f;
		}
	}

	// 6. Tyre smoke.
	if (kind == ED_PLAYER)
	{
		const bool driftBegan = drift != 0.0f && driftBefore == 0.0f;
		const bool braking = reverseState && moveDirection == 1;
		const bool fastEnough = speed >= cruiseSpeedThreshold;
		const auto show = [](WheelRecord& wheel, bool on) {
			if (on && wheel.effectNode != nullptr)
				wheel.effectNode->setVisible(true);
			// Switching off changes the timeline and the flag but leaves the node visible.
			setTimeline(wheel.effectNode, on, on ? 1.0f : 0.0f);
			wheel.effectOn = on ? 1 : 0;
		};
		if (burnout == 0)
		{
			const bool keep = (drift != 0.0f || braking) && fastEnough;
			if (front.effectOn == 0 && front.grounded != 0 && fastEnough && (driftBegan || braking))
				show(front, true);
			else if (!keep)
				show(front, false);
		}
		// A wheel only starts smoking where it would go on smoking: speed alone does not.
		const bool keepBack = (drift != 0.0f || burnout != 0 || braking) && (fastEnough || burnout != 0);
		if (back.effectOn == 0 && back.grounded != 0 && keepBack && (driftBegan || burnout != 0 || braking || fastEnough))
			show(back, true);
		else if (!keepBack)
			show(back, false);
	}

	// 7. Rolling drag while coasting.
	const physics::b2Vec2 backVelocity = unit(pointVelocity(*body, backAt));
	physics::b2Vec2 drag(0.0f, 0.0f);
	if (coasting != 0 && speed > 0.5f)
		drag = dragForce * backVelocity;

	// 8. Drive, on a wheel only.
	driveForceVector[0] = -r.col2.x * 2.0f * driveForce;
	driveForceVector[1] = -r.col2.y * 2.0f * driveForce;
	const physics::b2Vec2 force(driveForceVector[0], driveForceVector[1]);
	const lumora::core::vector3df position = getPosition();
	const float at[3] = {position.X, position.Y, position.Z};
	// A bike that is hit, stopped or off the ground gets neither drive nor the grip impulses from
	// stage 4, and sunk keeps its last value.
	if ((collisionHold & 1) == 0 && (vehicleFlags & kStopMarkA) == 0 && anyWheelGrounded())
	{
		float limit = maxSpeed;
		if (velocity.dotProduct(getDirection()) < 0.0f && ridePoseSet == 0)
		{
			limit = static_cast<float>(reverseSpeedLimit);
		}
		else
		{
			const float healthRatio =
				maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 1.0f;
			// At 30% health the limit is 0.6 of maxSpeed and falls in step with health until 15%,
			// where it stays at 0.3.
			if (healthRatio <= 0.3f)
				limit = std::fmax(2.0f * maxSpeed * healthRatio, 2.0f * maxSpeed * 0.15f);
		}
		const Player* player = Player::currentPlayer;
		const LevelObject* chased = player != nullptr ? player->getCurrentVehicle() : nullptr;
		if ((vehicleFlags & kCatchUp) != 0 && chased != nullptr)
		{
			limit *= 1.0f - 0.7f * steerAmount;
			// The chased vehicle's lead counts along the bike's facing. With limit 100 and a lead
			// of 2250, the result is 100 + 100 * 0.5 * 0.67 = 133.5; a target equally far behind
			// gives 66.5.
			const float ahead = getDirection().dotProduct(chased->getPosition() - position) / kCatchUpRange;
			limit += limit * std::clamp(ahead, -1.0f, 1.0f) * kCatchUpGain;
		}

		// Sinking reads the bike's own height: the waves do not hold a bike up.
		sunk = 0;
		if (recordOnGroup(attributes, 0, waterGroup) && position.Z < 0.0f)
		{
			// Depth 75 gives o = 0.5: half the limit and 2.5 times the drag, applied even when not
			// coasting. Past 150 o stays 1, so the limit is 0 and drive stops.
			float o = 1.0f;
			if (position.Z < kSinkDepth)
				sunk = 1;
			else
				o = position.Z / kSinkDepth;
			drag = (dragForce * o * 5.0f) * backVelocity;
			limit *= 1.0f - o;
		}

		if (burnout != 0)
		{
			// Without steering the push runs straight along the wheel line, away from the pivot.
			// Full steering turns it by 90 degrees, so the back wheel swings round the front one.
			const float turn = (steerDirection != 0 ? -kHalfPi : kHalfPi) * steerAmount;
			const physics::b2Vec2 side(r.col2.x * std::cos(turn) - r.col2.y * std::sin(turn),
									   r.col2.x * std::sin(turn) + r.col2.y * std::cos(turn));
			physics::b2Vec2 push = (dt * kBurnoutForce) * side;
			if (coasting != 0 && speed > 0.5f)
				push -= kBurnoutDrag * backVelocity;
			body->ApplyForce(push, backAt);
			drift = 1.0f;
		}
		else if (attributes != nullptr && attributes->squeezed != 0)
		{
			const physics::b2Vec2 out = squeezeOut(attributes);
			// Drive or motion against the way out stops the bike dead; otherwise it may drive out,
			// without the grip impulses or the speed cap.
			if (physics::b2Dot(out, force) < 0.0f || physics::b2Dot(out, body->GetLinearVelocity()) < 0.0f)
			{
				body->SetLinearVelocity(physics::b2Vec2(0.0f, 0.0f));
				body->SetAngularVelocity(0.0f);
				front.verticalSpeed = back.verticalSpeed = 0.0f;
				// Both velocities are cleared so that stage 13 sees no sudden braking and does not
				// pitch the bike.
				prevVelocity.set(0.0f, 0.0f, 0.0f);
				velocity.set(0.0f, 0.0f, 0.0f);
			}
			else
			{
				body->ApplyForce(force, backAt);
			}
			attributes->squeezed = 0;
		}
		else
		{
			const physics::b2Vec2 v = body->GetLinearVelocity();
			const float vSq = v.x * v.x + v.y * v.y;
			const float capSq = cruiseSpeed * cruiseSpeed;
			// The factor is the squared ratio: at 25 against a cap of 20 the body drops to 25 *
			// 0.64 = 16. A step above the cap applies no drive or drag. Below it, reaching limit
			// cuts the drive while drag still acts.
			if (vSq > capSq)
				body->SetLinearVelocity((capSq / vSq) * v);
			else if (vSq < capSq)
				body->ApplyForce((speed < limit ? force : physics::b2Vec2(0.0f, 0.0f)) - drag, backAt);
			body->ApplyImpulse(rearImpulse, backAt);
			body->ApplyImpulse(frontImpulse, frontAt);
		}
	}

	// 9. A hit bike coasts to rest.
	if ((collisionHold & 1) != 0)
	{
		int touching = 0;
		for (const WheelRecord& wheel : wheelRecords)
			touching += wheel.grounded != 0 || wheel.groundHeight < 0.0f ? 1 : 0;
		// Two touching wheels keep 1 - 2 * 0.25 * 1.5 / 60 = 0.9875 of the speed per step; with
		// none touching, nothing is lost.
		const float o = std::clamp(1.0f - static_cast<float>(touching) * 0.25f * dt * 1.5f, 0.0f, 1.0f);
		const physics::b2Vec2 v = o * body->GetLinearVelocity();
		const float spin = o * body->GetAngularVelocity();
		body->SetLinearVelocity(v);
		body->SetAngularVelocity(spin);
		if (v.x * v.x + v.y * v.y + spin * spin < 0.001f)
		{
			onEvent(0);
			collisionHold = 0;
		}
	}

	// 10. Wheels against a wall slide along it.
	for (int j = 0; j < kWheelCount; ++j)
		if (wheelRecords[j].grounded != 0 && recordOnGroup(attributes, j + 1, wallGroup))
		{
			// Record 0 belongs to the bike itself, so wheel j uses record j + 1.
			const float* n = attributes->records[j + 1].normal;
			body->SetLinearVelocity(body->GetLinearVelocity() + physics::b2Vec2(n[0], n[1]));
		}

	// 11. Steering fades while the bike pitches; the lean takes the player's curve, the wheel the
	// raw amount.
	if ((collisionHold & 1) == 0)
	{
		float amount = steerAmount;
		// With a margin of 0.2 and pitchSquare 0.6 the steering keeps 0.6 of its amount.
		if (kind != ED_NONE && pitchSquare > 0.0f)
			amount *= std::clamp(steerUprightMargin + 1.0f - pitchSquare, 0.0f, 1.0f);
		steerShare = amount;
		float angle = maxSteerAngle * kDegToRad * amount * (steerDirection != 0 ? 1.0f : -1.0f);
		if (kind == ED_PLAYER)
		{
			// The curve softens small inputs for the lean: 0.5 becomes about 0.33, while 0 and 1
			// pass unchanged.
			steerShare = amount == 0.0f	  ? 0.0f
						 : amount == 1.0f ? 1.0f
										  : static_cast<float>(std::pow(static_cast<double>(amount), kSteerCurve));
			const float speedShare = maxSpeed > 0.0f ? speed / maxSpeed : 0.0f;
			angle *= (1.0f - speedShare * steerSpeedFactor) * steerFactor;
		}
		frontSteerAngle = -angle;
	}

	// 12. The ground under the bike.
	const lumora::core::aabbox3df* box = getBoundingBox();
	const float boxHeight = box != nullptr ? box->MaxEdge.Z - box->MinEdge.Z : 0.0f;
	if (attributes != nullptr)
	{
		groundHeight = attributes->setPosition(at, boxHeight, 0, 0);
		// The negated test also catches NaN, which a plain >= would let through.
		if (!(groundHeight < physics_sentinel::kNoCeiling))
			groundHeight = position.Z;
	}

	// 13. The rider's balance: the auxiliary input pushes the front up or down.
	if (kind == ED_PLAYER && burnout == 0)
	{
		// pitchSquare is the squared sine of the wheel line's slope: a rise of 30 over a length of
		// 100 gives 0.09.
		const lumora::core::vector3df d = front.contactPoint - back.contactPoint;
		const float lengthSq = d.getLengthSQ();
		pitchSquare = lengthSq > 0.0f ? d.Z * d.Z / lengthSq : 0.0f;
		pitchTorque = 0.0f;
		if (velocity.getLengthSQ() > 0.1f)
		{
			// A change of input pushes, not holding it. prevAuxInput stands still while the bike
			// does, so input given at rest takes effect once it rolls.
			pitchTorque = (aux - prevAuxInput) * kAuxPush;
			prevAuxInput = aux;
		}
		lumora::core::vector3df facing = getDirection();
		facing.Z = 0.0f;
		if (facing.getLengthSQ() > 0.0f)
			facing.normalize();
		// The velocity pair spans a whole frame, not a sub-step, so the acceleration is divided by
		// the frame time rather than dt.
		const float frameMs = lastFrameMs > 0.0f ? lastFrameMs : 1000.0f / 60.0f;
		const float acc = ((velocity - prevVelocity) * (1000.0f / frameMs)).dotProduct(facing);
		pitchTorque += acc * 0.1f * 120.0f;
		// Input that goes with the acceleration strengthens it. With acc 10, aux 0.5 and speed 20
		// the terms are 120 + 900 + 550 = 1570; braking with positive input makes t 0.
		const float t = std::clamp(acc >= 0.0f ? aux : -aux, 0.0f, 1.0f);
		pitchTorque += t * acc * 180.0f + aux * velocity.dotProduct(facing) * 55.0f;
	}
	else
		pitchTorque = 0.0f; // the push is this step's: none without a rider balancing

	// 14. The wheels' heights and springs.
	front.verticalSpeed += kGravity * dt + pitchTorque * dt;
	back.verticalSpeed += kGravity * dt - pitchTorque * dt * backWheelTorqueShare;
	for (int j = 0; j < kWheelCount; ++j)
	{
		WheelRecord& wheel = wheelRecords[j];
		const float* n = recordNormal(attributes, j + 1);
		const float cp[3] = {wheel.contactPoint.X, wheel.contactPoint.Y, wheel.contactPoint.Z};
		float g = 0.0f;
		if (attributes != nullptr)
		{
			// A grounded wheel with a known triangle goes on from its own record. Otherwise the
			// search is given record 0, which stage 12 has just brought up to date.
			const bool onTriangle = j + 1 < attributes->recordCount &&
									attributes->records[j + 1].navTriangle != physics_sentinel::kNoTriangle;
			g = wheel.grounded != 0 && onTriangle ? attributes->setPosition(cp, boxHeight, j + 1, 0)
												  : attributes->setPositionFrom(0, boxHeight, cp, j + 1);
			if (!(g < physics_sentinel::kNoCeiling))
				g = cp[2];
		}
		wheel.groundHeight = g;
		// The gap to the ground is scaled by the normal's upward part and measured before the
		// wheel moves below.
		wheel.compression = std::clamp((g - cp[2]) * n[2], -maxExtension, maxCompression);
		wheel.contactPoint.Z += wheel.verticalSpeed * dt;
		// A wheel already down takes its vertical speed from the bike's motion against the slope
		// instead of gathering gravity; the 100 converts to world units.
		if (wheel.grounded != 0 && wheel.verticalSpeed < 0.0f)
			wheel.verticalSpeed = -(velocity.X * n[0] + velocity.Y * n[1] + velocity.Z * n[2]) * 100.0f;
		wheel.grounded = wheel.contactPoint.Z <= g + 1.0f ? 1 : 0;
		if (wheel.grounded != 0)
			wheel.contactPoint.Z = g;
		const float load = wheel.load != 0.0f ? wheel.load : 1.0f;
		wheel.springSpeed +=
			(wheel.springOffset * springStiffness * -1000.0f / load - wheel.springSpeed * springDamping - 9.8f) * dt;
		// The change in compression moves the spring, not its level, so prevCompression must be
		// stored afterwards.
		wheel.springOffset += wheel.springSpeed * dt - (wheel.compression - wheel.prevCompression);
		wheel.springOffset = std::clamp(wheel.springOffset, -maxExtension, maxCompression);
		wheel.prevCompression = wheel.compression;
	}

	// 15. Jumps, lights, skid marks.
	noteJump(*this, isAirborne(), kind == ED_PLAYER);
	updateLights(dt);
	endFinishedSkidStrips();

	// 16. Wheelie and stoppie distances: reported while they last, the last value when they end.
	const float travelled = velocity.getLength() * dt;
	const auto ride = [travelled](float& distance, bool on, void (*report)(int)) {
		if (on)
			distance += travelled;
		// The report comes before the reset so that the last distance gets through; at 0 nothing
		// is reported, so an ended ride is not repeated.
		if (distance > 0.0f)
			report(static_cast<int>(distance));
		if (!on)
			distance = 0.0f;
	};
	ride(wheelieDistance, back.grounded != 0 && front.grounded == 0, &Achievements::recordWheelie);
	ride(stoppieDistance, front.grounded != 0 && back.grounded == 0, &Achievements::recordStoppie);

	// 17. Without any input the spin dies out.
	if (throttle == 0.0f && reverseValue == 0.0f && steerAmount == 0.0f)
		body->SetAngularVelocity(approachValue(body->GetAngularVelocity(), 0.0f, kYawSettle, dt));
	firstEngineFrame = 0;
}
