// The drawn car follows its chassis body: the frame after every physics sub-step, and the lean,
// wheels and shadow once a frame.
#include "Game/Vehicles/Car.h"

#include <algorithm>
#include <cmath>

#include <physics/Box2D.h>

#include "Game/Player/Player.h"
#include "Game/Vehicles/VehicleKindSupport.h"
#include "Game/Vehicles/VehicleSyncStages.h"
#include "Game/World/BodyRecord.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/core/quaternion.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace carsync
{
constexpr float kNoseUp = 0.95f;
constexpr float kSkidAlpha = 192.0f;
constexpr float kLoadC = 0.0003125f;

using lumora::core::quaternion;
using lumora::core::vector3df;
using vehiclekind::clampedAcos;
using vehiclekind::unit;

//! Front-to-back and left-to-right of four wheel points (0 FL, 1 FR, 2 BL, 3 BR), normalised;
//! false when the points do not span the car.
bool chassisAxes(const vector3df (&p)[4], vector3df& forward, vector3df& side)
{
	forward = (p[0] + p[1]) * 0.5f - (p[2] + p[3]) * 0.5f;
	side = (p[1] + p[3]) * 0.5f - (p[0] + p[2]) * 0.5f;
	return unit(forward) && unit(side);
}
} // namespace carsync

void Car::syncFromPhysics()
{
	using namespace carsync;
	using namespace vehiclekind;
	if (!isEnabled() || body == nullptr)
		return;
	if (isDrivenByPlayer())
		updateSkidMarks(0, static_cast<std::int32_t>(kSkidAlpha));
	readBodyVelocity(*this, "car");
	const float angle = readHeading(*this);

	// Load transfer: braking loads the front springs, cornering the outer ones.
	const float m = static_cast<float>(mass > 0 ? mass : 1);
	const vector3df dv = velocity - prevVelocity;
	const float range = maxCompression + maxExtension;
	const float u = sideVector.dotProduct(dv) * m * 5000.0f / (m * 9.8f * 2560000.0f);
	const float o = headingVector.dotProduct(dv) * m * 5.0f * 5000.0f;
	const float w = m * 1600.0f * 9.8f;
	const float front = (w - o) * 0.5f, back = (o + w) * 0.5f;
	const float k[kWheelCount] = {(u + kLoadC) * front, (kLoadC - u) * front, (u + kLoadC) * back, (kLoadC - u) * back};
	for (int i = 0; i < kWheelCount; ++i)
	{
		WheelRecord& wheel = wheelRecords[i];
		wheel.springOffset += (wheel.load + k[i] / -9.8f) * range / m / 3.0f;
		wheel.springOffset = std::isfinite(wheel.springOffset)
								 ? std::max(-maxExtension, std::min(wheel.springOffset, maxCompression))
								 : 0.0f;
	}

	// Body lean: the wheel points lifted by their springs against the plain ones.
	lumora::scene::ISceneNode* node = getSceneNode();
	float pitch = 0.0f, roll = 0.0f;
	if (node != nullptr)
	{
		const lumora::core::CMatrix4<float>& m4 = node->getAbsoluteTransformation();
		const vector3df up(m4[8], m4[9], m4[10]);
		vector3df plain[kWheelCount], leaned[kWheelCount];
		for (int i = 0; i < kWheelCount; ++i)
		{
			plain[i] = wheelRecords[i].contactPoint;
			leaned[i] = plain[i] + up * wheelRecords[i].springOffset;
		}
		vector3df f, s, fl, sl;
		if (chassisAxes(plain, f, s) && chassisAxes(leaned, fl, sl))
		{
			vector3df n = f.crossProduct(s);
			if (unit(n))
			{
				pitch = -clampedAcos(fl.dotProduct(f));
				if (fl.dotProduct(n) < 0.0f)
					pitch = -pitch;
				roll = clampedAcos(sl.dotProduct(s));
				if (sl.dotProduct(n) < 0.0f)
					roll = -roll;
			}
		}
	}
	rotationDegrees.Y = pitch;
	rotationDegrees.Z = roll;

	if (rootNode != nullptr)
	{
		if (isDead())
		{
			rootNode->setPosition(vector3df(0.0f, 0.0f, 0.0f));
			rootNode->setRotation(quaternion());
		}
		else
		{
			float sum = 0.0f;
			for (const WheelRecord& wheel : wheelRecords)
				sum += wheel.springOffset;
			rootNode->setPosition(vector3df(0.0f, 0.0f, sum * 0.25f));
			rootNode->setRotation(quaternion(0.0f, -roll, 0.0f) * quaternion(-pitch, 0.0f, 0.0f));
		}
	}
	for (WheelRecord& wheel : wheelRecords)
		if (wheel.node != nullptr)
			wheel.node->setPosition(vector3df(wheel.attachPoint.X, wheel.attachPoint.Y,
											  wheel.attachPoint.Z + wheel.compression + static_cast<float>(wheelOffset)));

	placeShadow(*this, angle);
	for (WheelRecord& wheel : wheelRecords)
		wheel.groundHeight = 0.0f;
}

void Car::updateChassisFrame()
{
	using namespace carsync;
	lumora::scene::ISceneNode* node = getSceneNode();
	if (node == nullptr || body == nullptr)
		return;
	// The warning once a run.
	static bool logged = false;
	vector3df points[kWheelCount];
	const float z = vehiclekind::fourContactHeight(*this, wheelRecords, points, logged,
									               "car %s: its wheel heights are not finite; the chassis keeps its height");
	const physics::b2Vec2 p = body->GetPosition();
	const vector3df at(p.x * 100.0f, p.y * 100.0f, z);

	float pitch = 0.0f, roll = 0.0f;
	vector3df f, s;
	if (chassisAxes(points, f, s))
	{
		if (std::fabs(f.Z) > kNoseUp)
		{
			// On its nose or tail: the wheels follow the chassis again until it settles.
			for (WheelRecord& wheel : wheelRecords)
				wheel.grounded = 0;
			settleTimer = kSettleMs;
		}
		vector3df fh(f.X, f.Y, 0.0f), sh(s.X, s.Y, 0.0f);
		if (unit(fh))
			pitch = f.Z < 0.0f ? -clampedAcos(fh.dotProduct(f)) : clampedAcos(fh.dotProduct(f));
		if (unit(sh))
			roll = s.Z < 0.0f ? -clampedAcos(sh.dotProduct(s)) : clampedAcos(sh.dotProduct(s));
	}
	const float heading = -body->GetAngle();
	node->setRotation(quaternion(0.0f, -roll, 0.0f) * quaternion(pitch, 0.0f, 0.0f) * quaternion(0.0f, 0.0f, heading));
	node->setPosition(at);
	node->updateAbsolutePosition(false);

	if (isDrivenByPlayer())
		if (Player* player = Player::currentPlayer)
		{
			const float d = (at - wheelFrame).getLength();
			player->addDistanceStat(d, 1);
			if (drift > 0.0f)
				player->addStatB(d);
			if (wasAirborne != 0)
				player->addStatA(d);
		}
	wheelFrame = at;
}
