// The drawn bike follows its chassis body: the frame and the lean after every physics sub-step,
// the pitch, wheels, shadow and spin once a frame.
#include "Game/Vehicles/VehicleSyncStages.h"
#include "Game/Vehicles/Moto.h"

#include <algorithm>
#include <cmath>

#include <physics/Box2D.h>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/VehicleKindSupport.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/core/quaternion.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace motosync
{
constexpr float kRadToDeg = 57.295776f;
constexpr float kNoseUp = 0.95f;
constexpr float kMaxPitch = 0.9f;
constexpr float kMaxLeanTarget = 1.25f;
constexpr float kMaxLean = 1.15f;
constexpr float kLeanLag = 0.75f;
constexpr float kSlipLean = 1.5f;
constexpr float kShadowLift = 3.0f;
constexpr float kSkidAlpha = 192.0f;
// This is 1 / 280, which turns half of w at rest into 2.45 times the mass.
constexpr float kLoadC = 0.0035714286f;
constexpr float kFrameMs = 16.666666f;
constexpr float kSpinDivisor = 25.0f;
constexpr float kBurnoutSpin = 50.0f;
constexpr float kTwoPi = 6.2831853f;

using lumora::core::quaternion;
using lumora::core::vector3df;
using vehiclekind::clampedAcos;
using vehiclekind::unit;

//! The horizontal normal of the wheel line from back to front; false when the line stands up.
bool sideOf(const vector3df& forward, vector3df& side)
{
	// For a line along +y this gives +x, the right-hand side.
	side.set(forward.Y, -forward.X, 0.0f);
	return unit(side);
}
} // namespace motosync

// Closes the frame: it takes the body's velocity and heading for the next sub-steps, then clears
// steering, throttle and the drive flags, which have to be given again each frame.
void Moto::syncFromPhysics()
{
	using namespace motosync;
	if (!isEnabled() || body == nullptr)
		return;
	WheelRecord& front = wheelRecords[0];
	WheelRecord& back = wheelRecords[1];
	// This and the skid marks come before the clearing, while the frame's steering and state flags
	// still stand.
	keepFrameDrive();
	steerAmount = 0.0f;
	if (vehiclekind::driverKind(getDriver()) == vehiclekind::ED_PLAYER)
		updateSkidMarks(0, static_cast<std::int32_t>(kSkidAlpha));
	vehicleFlags &= ~kDriveStateMask;

	// The old velocity must be saved first. The difference feeds the load transfer below and the
	// acceleration in stepDriving.
	prevVelocity = velocity;
	physics::b2Vec2 linear = body->GetLinearVelocity();
	if (!std::isfinite(linear.x) || !std::isfinite(linear.y))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "bike %s: its body's velocity is not finite; read as 0",
								  getName() != nullptr ? getName() : "");
		linear.SetZero();
	}
	velocity.X = linear.x;
	velocity.Y = linear.y;
	const float angle = body->GetAngle();
	// X holds the heading in degrees from 0 up, so -90 becomes 270, while Y and Z hold pitch and
	// lean in radians.
	rotationDegrees.X = std::fmod(angle * kRadToDeg, 360.0f);
	if (rotationDegrees.X < 0.0f)
		rotationDegrees.X += 360.0f;
	setHeadingBasis(-angle);

	// Load transfer between the two wheels.
	const float m = static_cast<float>(mass > 0 ? mass : 1);
	const vector3df dv = velocity - prevVelocity;
	const float range = maxCompression + maxExtension;
	const float w = m * 140.0f * 9.8f;
	const float o = headingVector.dotProduct(dv) * m * 50.0f;
	const float share[kWheelCount] = {(w - o) * 0.5f * kLoadC, (o + w) * 0.5f * kLoadC};
	for (int i = 0; i < kWheelCount; ++i)
	{
		WheelRecord& wheel = wheelRecords[i];
		// At rest share / -9.8 is a quarter of the mass, negative, so a wheel load of m / 4 leaves
		// the spring unmoved. Speeding up lowers the front share and raises the back one, which
		// lifts the front offset and drops the back.
		wheel.springOffset += (wheel.load + share[i] / -9.8f) * range / m / 3.0f * 50.0f;
		wheel.springOffset =
			std::isfinite(wheel.springOffset) ? std::clamp(wheel.springOffset, -maxExtension, maxCompression) : 0.0f;
	}

	// Pitch: the wheel points lifted by their springs against the plain ones.
	float pitch = 0.0f;
	if (lumora::scene::ISceneNode* node = getSceneNode())
	{
		const lumora::core::CMatrix4<float>& m4 = node->getAbsoluteTransformation();
		const vector3df up(m4[8], m4[9], m4[10]);
		vector3df f = front.contactPoint - back.contactPoint;
		vector3df fl = (front.contactPoint + up * front.springOffset) - (back.contactPoint + up * back.springOffset);
		vector3df side;
		if (unit(f) && unit(fl) && sideOf(f, side))
		{
			vector3df n = f.crossProduct(side);
			if (unit(n))
			{
				// The arc cosine has no sign, so the normal supplies it. For a line along +y, n
				// points down; a lifted line that rises above the plain one gives a negative
				// product and a positive pitch.
				pitch = -clampedAcos(fl.dotProduct(f));
				if (fl.dotProduct(n) < 0.0f)
					pitch = -pitch;
			}
		}
	}
	pitch = std::clamp(pitch, -kMaxPitch, kMaxPitch);
	rotationDegrees.Y = pitch;

	if (leanNode != nullptr)
	{
		if (isDead())
		{
			leanNode->setPosition(vector3df(0.0f, 0.0f, 0.0f));
			leanNode->setRotation(quaternion());
		}
		else
		{
			leanNode->setPosition(vector3df(0.0f, 0.0f, (front.springOffset + back.springOffset) * 0.5f));
			leanNode->setRotation(quaternion(-pitch, 0.0f, 0.0f));
		}
	}
	for (WheelRecord& wheel : wheelRecords)
		if (wheel.node != nullptr)
			wheel.node->setPosition(vector3df(wheel.attachPoint.X, wheel.attachPoint.Y,
											  wheel.attachPoint.Z + wheel.compression + static_cast<float>(wheelOffset)));

	// The shadow lies along the wheel line, tilted by the ground between the wheels.
	if (shadowNode != nullptr)
	{
		const vector3df at = getPosition();
		// The slope comes from the ground heights under the wheels, so this has to run before they
		// are zeroed below.
		vector3df along(back.contactPoint.X - front.contactPoint.X, back.contactPoint.Y - front.contactPoint.Y,
						back.groundHeight - front.groundHeight);
		vector3df across;
		if (unit(along) && sideOf(along, across))
		{
			// The shadow model's +y runs from the front to the back wheel, its +x to the right.
			const vector3df up = across.crossProduct(along);
			lumora::core::CMatrix4<float> world;
			world[0] = across.X, world[1] = across.Y, world[2] = across.Z;
			world[4] = along.X, world[5] = along.Y, world[6] = along.Z;
			world[8] = up.X, world[9] = up.Y, world[10] = up.Z;
			world.setTranslation(vector3df(at.X, at.Y, groundHeight + kShadowLift));
			vehiclekind::placeInWorld(shadowNode, world);
		}
	}
	for (WheelRecord& wheel : wheelRecords)
		wheel.groundHeight = 0.0f;
	throttle = 0.0f;
}

// Places the node from the body's position and the contact heights stepDriving left, which its
// next call reads back through the node. It also uses that call's lastStepTime, so it belongs
// after the step.
void Moto::updateChassisFrame()
{
	using namespace motosync;
	lumora::scene::ISceneNode* node = getSceneNode();
	if (node == nullptr || body == nullptr)
		return;
	const WheelRecord& front = wheelRecords[0];
	const WheelRecord& back = wheelRecords[1];
	node->getAbsoluteTransformation().rotateVect(wheelCentroidWorld, wheelCentroid);
	const physics::b2Vec2 p = body->GetPosition();
	// The wheels' mean height less the turned centroid gives the node's height: wheels at 10 and
	// 20 with a centroid 5 up give 10.
	float z = (front.contactPoint.Z + back.contactPoint.Z) * 0.5f - wheelCentroidWorld.Z;
	if (!std::isfinite(z))
		z = node->getPosition().Z;
	const vector3df at(p.x * 100.0f, p.y * 100.0f, z);

	// Pitch along the wheel line.
	float pitch = 0.0f;
	vector3df f = front.contactPoint - back.contactPoint;
	vector3df side;
	const bool hasLine = unit(f);
	if (hasLine)
	{
		// Beyond about 72 degrees the bike counts as standing on end: both wheels are taken off
		// the ground, which withholds drive and grip in the next step.
		if (std::fabs(f.Z) > kNoseUp)
		{
			for (WheelRecord& wheel : wheelRecords)
				wheel.grounded = 0;
			settleTimer = 1000.0f;
		}
		vector3df fh(f.X, f.Y, 0.0f);
		if (unit(fh))
			pitch = std::fmin(clampedAcos(fh.dotProduct(f)), kMaxPitch);
		if (f.Z < 0.0f)
			pitch = -pitch;
	}

	// The lean: into the turn with speed, against a sideways slide.
	float& lean = rotationDegrees.Z;
	if (moveDirection == 0 || burnout != 0 || (driveForce < 0.0f && ridePoseSet == 0))
	{
		lean = 0.0f;
	}
	else
	{
		const float vSq = velocity.getLengthSQ();
		float slip = 0.0f, across = 0.0f;
		if (hasLine && sideOf(f, side))
			across = velocity.dotProduct(side);
		// slip is the sideways part of the squared speed: moving at 45 degrees to the wheel line
		// gives 0.5.
		if (vSq > 0.01f)
			slip = across * across / vSq;
		const float speedShare = maxSpeed > 0.0f ? speed / maxSpeed : 0.0f;
		// With slip 0.2 and both steering and speed shares at 0.5, q is 0.8 * 2 * 0.25 = 0.4. A
		// slide towards side then takes off 1.5 * 0.2, leaving a target of 0.1.
		const float q = std::clamp((steerDirection != 0 ? 1.0f : -1.0f) * (1.0f - slip) * 2.0f * steerShare * speedShare,
								   -kMaxLeanTarget, kMaxLeanTarget);
		const float target = q + (across >= 0.0f ? -kSlipLean * slip : kSlipLean * slip);
		// The lean closes about 2.2% of the gap per 1/60 s sub-step, so it lags behind the
		// steering.
		const float next = lean + lastStepTime * (target - lean) / kLeanLag;
		lean = std::isfinite(next) ? std::clamp(next, -kMaxLean, kMaxLean) : 0.0f;
	}
	if (Character* character = rider(); character != nullptr && burnout == 0)
		character->applyRidingLean(std::clamp(lean * 4.0f, -1.0f, 1.0f), riderAuxInput());

	const float heading = -body->GetAngle();
	// Quaternion products do not commute, so lean, pitch and heading must stay in this order.
	node->setRotation(quaternion(0.0f, -lean, 0.0f) * quaternion(pitch, 0.0f, 0.0f) * quaternion(0.0f, 0.0f, heading));
	node->setPosition(at);
	// Stage 1 of the next step reads the absolute transform, so it must be refreshed here.
	node->updateAbsolutePosition(false);

	if (vehiclekind::driverKind(getDriver()) == vehiclekind::ED_PLAYER)
		if (Player* player = Player::currentPlayer)
		{
			const float d = (at - wheelFrame).getLength();
			player->addDistanceStat(d, 1);
			if (drift > 0.0f)
				player->addStatB(d);
			if (wasAirborne != 0)
				player->addStatA(d);
		}
	// Stored for any driver, so a player who takes over is not credited with distance covered
	// before.
	wheelFrame = at;
}

void Moto::animateParts(float frameMs)
{
	using namespace motosync;
	if (std::isfinite(frameMs) && frameMs > 0.0f)
		lastFrameMs = frameMs;
	const float sign = moveDirection == 3 ? 1.0f : -1.0f;
	const auto spinAt = [&](const vector3df& point) {
		if (body == nullptr)
			return 0.0f;
		const physics::b2Vec2 v = vehiclekind::pointVelocity(*body, physics::b2Vec2(point.X / 100.0f, point.Y / 100.0f));
		// The turn grows with speed and frame time: speed 10 over 33.3 ms gives 10 / 25 * 2 = 0.8
		// radians.
		return sign * v.Length() / kSpinDivisor * frameMs / kFrameMs;
	};
	WheelRecord& front = wheelRecords[0];
	WheelRecord& back = wheelRecords[1];
	if (back.node != nullptr)
	{
		const float step = burnout != 0 ? std::fmod(frameMs * kBurnoutSpin, kTwoPi) : spinAt(back.contactPoint);
		// The back wheel gathers its spin in the node itself, so the result is normalised to keep
		// rounding from building up. The front wheel keeps an angle instead, because steering is
		// combined with it afresh each time.
		quaternion turned = back.node->getRotation() * quaternion(step, 0.0f, 0.0f);
		back.node->setRotation(turned.normalize());
	}
	frontWheelSpin = std::fmod(frontWheelSpin + spinAt(front.contactPoint), kTwoPi);
	if (front.node == nullptr)
		return;
	const quaternion steer(0.0f, 0.0f, -frontSteerAngle);
	const quaternion spin(frontWheelSpin, 0.0f, 0.0f);
	if (burnout != 0)
		front.node->setRotation(steer);
	else if (velocity.getLengthSQ() <= 0.0f && vehiclekind::driverKind(getDriver()) == vehiclekind::ED_COMPUTER)
		front.node->setRotation(spin);
	else
		front.node->setRotation(spin * steer);
}
