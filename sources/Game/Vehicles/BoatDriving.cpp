// The boat's driving step, once per 1/60 s physics sub-step, and the chassis frame after it: the
// car's model with steered grip at both ends, a drive only in the water or on the ground, a crawl
// on land, and hull contacts that float on the waves without springs.
#include "Game/Vehicles/Boat.h"

#include <algorithm>
#include <cmath>

#include <physics/Box2D.h>

#include "Game/Player/Player.h"
#include "Game/Vehicles/VehicleDrivingStages.h"
#include "Game/Vehicles/VehicleKindSupport.h"
#include "Game/Vehicles/VehicleSyncStages.h"
#include "Game/World/BodyRecord.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/core/quaternion.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace boatdriving
{
constexpr float kGripScale = 0.15f;
constexpr float kComputerGrip = -0.5f;
constexpr float kPlayerGrip = -1.2f;
constexpr float kFrontSteerShare = 0.3f;
constexpr float kRearSteerShare = -0.7f;
constexpr float kCatchUpRange = 4500.0f;
constexpr float kCatchUpGain = 0.67f;
constexpr float kLandSteer = 0.75f;
constexpr float kLandDrag = 5.0f * 0.75f;
constexpr float kFrontOverCompression = 100.0f;
constexpr float kMaxTilt = 0.7853982f;
constexpr float kLeanGain = 0.35f;
constexpr float kMaxLeanTarget = 1.25f;
constexpr float kMaxLean = 0.225f;
constexpr float kLeanLag = 0.75f;
constexpr int kMetatypeRoadBoat = 96;
// Distance statistics by kind: 1 road, 3 boat.
constexpr int kRoadDistance = 1;
constexpr int kBoatDistance = 3;

using lumora::core::vector3df;
using vehiclekind::unit;

//! The chassis's axis turned by the angle, in world coordinates.
physics::b2Vec2 steeredAxis(const physics::b2Mat22& r, float angle)
{
	const float c = std::cos(angle), s = std::sin(angle);
	return physics::b2Vec2(r.col1.x * c + r.col2.x * s, r.col1.y * c + r.col2.y * s);
}

//! The angle of the axis against its horizontal part, clamped; true when the clamp bit.
bool tiltOf(const vector3df& axis, float& angle)
{
	vector3df flat(axis.X, axis.Y, 0.0f);
	angle = 0.0f;
	if (!unit(flat))
		return false;
	const float raw = std::acos(std::clamp(flat.dotProduct(axis), -1.0f, 1.0f));
	angle = std::clamp(raw, -kMaxTilt, kMaxTilt);
	return raw > kMaxTilt;
}
} // namespace boatdriving

bool Boat::isRearInWater()
{
	const PhysicAttributes* attributes = getPhysicAttributes();
	if (attributes == nullptr || !isOnWater())
		return false;
	const lumora::core::vector3df& a = wheelRecords[2].contactPoint;
	const lumora::core::vector3df& b = wheelRecords[3].contactPoint;
	const float mid[3] = {(a.X + b.X) * 0.5f, (a.Y + b.Y) * 0.5f, (a.Z + b.Z) * 0.5f};
	return mid[2] < attributes->getWaterHeight(mid);
}

void Boat::findWater()
{
	PhysicAttributes* attributes = getPhysicAttributes();
	if (attributes == nullptr || attributes->records == nullptr || attributes->recordCount < 1)
		return;
	const lumora::core::vector3df at = getPosition();
	const float point[3] = {at.X, at.Y, at.Z};
	BodyRecord& chassis = attributes->records[0];
	if (chassis.navTriangle == physics_sentinel::kNoTriangle && PhysicAttributes::navMesh().locate(chassis, point))
		attributes->setNavTriangle(chassis.navGroup, chassis.navTriangle, point);
	if (attributes->waterLevel != 0.0f || !isOnWater())
		return;
	const lumora::core::aabbox3df* box = getBoundingBox();
	const float level = attributes->setPosition(point, box != nullptr ? box->MaxEdge.Z - box->MinEdge.Z : 0.0f, 0, 0);
	if (level < physics_sentinel::kNoCeiling && level != 0.0f)
		attributes->waterLevel = level;
}

void Boat::stepDriving(float dt)
{
	using namespace boatdriving;
	using namespace vehiclekind;
	if (body == nullptr || !std::isfinite(dt))
		return;
	WheelRecord* const w = wheelRecords;
	PhysicAttributes* const attributes = getPhysicAttributes();
	const NavMesh& nav = PhysicAttributes::navMesh();
	const int waterGroup = nav.groupOfKind(NavMesh::ENK_WATER);
	const int wallGroup = nav.groupOfKind(NavMesh::ENK_WALL_FACES);
	const E_DRIVER kind = driverKind(getDriver());

	// 1.
	lastStepTime = dt;
	refreshContactPoints(*this, dt);
	if (kind == ED_NONE)
	{
		throttle = 0.0f;
		steerAmount = 0.0f;
		reverseValue = 0.0f;
		auxInput = 0.0f;
	}

	// 2. The propeller gates the inputs once a frame (the sub-steps would compound it); the drive
	// force was made from the throttle before the step, so it takes the same share.
	if (inputsGated == 0)
	{
		const float share = propellerShare();
		steerAmount *= share;
		throttle *= share;
		driveForce *= share;
		inputsGated = 1;
	}

	// 3. Grip at both ends, both steered; no drift.
	const physics::b2Mat22 r = body->GetXForm().R;
	const physics::b2Vec2 front = axlePoint(w[0], w[1]);
	const physics::b2Vec2 rear = axlePoint(w[2], w[3]);
	const float s = frontSteerAngle;
	const physics::b2Vec2 frontAxis = steeredAxis(r, kFrontSteerShare * s);
	const physics::b2Vec2 rearAxis = steeredAxis(r, kRearSteerShare * s);
	const float m = static_cast<float>(mass);
	const float k = kind == ED_COMPUTER ? kComputerGrip : kPlayerGrip;
	const physics::b2Vec2 frontImpulse =
		(physics::b2Dot(pointVelocity(*body, front), frontAxis) * k * m * kGripScale) * frontAxis;
	const physics::b2Vec2 rearImpulse =
		(physics::b2Dot(pointVelocity(*body, rear), rearAxis) * k * m * kGripScale) * rearAxis;

	// 4. Rolling drag and the drive force, as the car's.
	physics::b2Vec2 drag(0.0f, 0.0f);
	if (coasting != 0 && speed > 0.5f)
		drag = dragForce * unit(pointVelocity(*body, rear));
	driveForceVector[0] = -r.col2.x * 2.0f * driveForce;
	driveForceVector[1] = -r.col2.y * 2.0f * driveForce;
	const physics::b2Vec2 force(driveForceVector[0], driveForceVector[1]);

	// 5. Driven only in the water or on the ground; on land it crawls unless amphibious.
	if ((collisionHold & 1) == 0 && (vehicleFlags & kStopMarkA) == 0)
	{
		const bool floating = isRearInWater();
		if (floating || anyWheelGrounded())
		{
			float limit = catchUpLimit(*this, healthSpeedLimit(*this), kCatchUpRange, kCatchUpGain);
			if (!floating && !isOnWater() && amphibious == 0)
			{
				steerAmount *= kLandSteer;
				drag = (dragForce * kLandDrag) * unit(pointVelocity(*body, rear));
				limit = 0.0f;
			}
			applyDrive(*this, attributes, force, speed < limit, drag, rear, front, rearImpulse, frontImpulse);
		}
	}

	// 6.
	coastToRest(*this, dt);
	slideAlongWalls(*this, attributes, wallGroup);
	if ((collisionHold & 1) == 0)
		frontSteerAngle = steeringAngle(*this, true);

	if (firstEngineFrame != 0)
		findWater();

	// 7. Contact vertical speeds, the water lifting them; the first step after a reset floats them
	// on the surface.
	for (int j = 0; j < kWheelCount; ++j)
	{
		if (firstEngineFrame == 0)
		{
			addWheelVerticalSpeed(*this, j, attributes, waterGroup, dt, true);
			continue;
		}
		WheelRecord& contact = w[j];
		if (attributes != nullptr)
		{
			const float cp[3] = {contact.contactPoint.X, contact.contactPoint.Y, contact.contactPoint.Z};
			contact.contactPoint.Z = attributes->getWaterHeight(cp) + waterFactor;
		}
		contact.verticalSpeed = 0.0f;
	}

	// 8.
	correctTwist(w);

	// 9. Heights: the front contacts never hang below the hull but may sink in deeper; no springs.
	const float boxHeight = chassisGround(*this, attributes);
	for (int j = 0; j < kWheelCount; ++j)
	{
		WheelRecord& contact = w[j];
		const float* n = recordNormal(attributes, j + 1);
		const float g = wheelGround(contact, attributes, j, boxHeight);
		const float depth = (g - contact.contactPoint.Z) * n[2];
		contact.compression = j < 2 ? std::clamp(depth, 0.0f, maxCompression + kFrontOverCompression)
									: std::clamp(depth, -maxExtension, std::max(-maxExtension, maxCompression));
		contact.grounded = 0;
		contact.contactPoint.Z += contact.verticalSpeed * dt;
		if (contact.contactPoint.Z < g)
		{
			contact.contactPoint.Z = g;
			contact.verticalSpeed = -(velocity.X * n[0] + velocity.Y * n[1] + velocity.Z * n[2]) * 100.0f;
		}
		contact.grounded = contact.contactPoint.Z <= g + 1.0f ? 1 : 0;
		contact.prevCompression = contact.compression;
	}

	// 10. Jumps.
	noteJump(*this, !(anyWheelGrounded() || isBelowWater()), kind == ED_PLAYER);

	// 11.
	endFinishedSkidStrips();
	updateLights(dt);
	settleSpin(*this, dt);
	firstEngineFrame = 0;
}

void Boat::updateChassisFrame()
{
	using namespace boatdriving;
	lumora::scene::ISceneNode* node = getSceneNode();
	if (node == nullptr || body == nullptr)
		return;
	// The warning once a run.
	static bool logged = false;
	vector3df points[kWheelCount];
	const float z = vehiclekind::fourContactHeight(*this, wheelRecords, points, logged,
									               "boat %s: its contact heights are not finite; the hull keeps its height");
	const physics::b2Vec2 p = body->GetPosition();
	const vector3df at(p.x * 100.0f, p.y * 100.0f, z);

	// 1. Pitch and roll, each within a quarter turn; a clamp stills the contacts.
	vector3df f = (points[0] + points[1]) * 0.5f - (points[2] + points[3]) * 0.5f;
	vector3df s = (points[1] + points[3]) * 0.5f - (points[0] + points[2]) * 0.5f;
	float pitch = 0.0f, roll = 0.0f;
	if (unit(f) && unit(s))
	{
		const bool clampedPitch = tiltOf(f, pitch);
		const bool clampedRoll = tiltOf(s, roll);
		if (f.Z < 0.0f)
			pitch = -pitch;
		if (s.Z > 0.0f)
			roll = -roll;
		if (clampedPitch || clampedRoll)
			for (WheelRecord& contact : wheelRecords)
				contact.verticalSpeed = 0.0f;
	}
	rotationDegrees.Y = pitch;

	// 2. The lean into a turn, lagging; a standing boat is upright.
	float lean = 0.0f;
	if (amphibious == 0 && !isStopped())
	{
		lean = rotationDegrees.Z;
		const float v2 = velocity.X * velocity.X + velocity.Y * velocity.Y;
		float share = 0.0f;
		vector3df side(f.Y, -f.X, 0.0f);
		if (v2 > 0.01f && unit(side))
		{
			const float across = velocity.X * side.X + velocity.Y * side.Y;
			share = across * across / v2;
		}
		const float sign = steerDirection != 0 ? 1.0f : -1.0f;
		const float pace = maxSpeed > 0.0f ? speed / maxSpeed : 0.0f;
		const float target = std::clamp(sign * (1.0f - share) * kLeanGain * steerAmount * pace, -kMaxLeanTarget, kMaxLeanTarget);
		lean = std::clamp(lean + lastStepTime * (target - lean) / kLeanLag, -kMaxLean, kMaxLean);
		if (!std::isfinite(lean))
			lean = 0.0f;
	}
	rotationDegrees.Z = lean;

	// 3. Euler angles turn the other way to the quaternions they are built into.
	node->setRotation(lumora::core::quaternion(0.0f, -roll, 0.0f) * lumora::core::quaternion(pitch, 0.0f, 0.0f) *
					  lumora::core::quaternion(0.0f, 0.0f, -body->GetAngle()));
	node->setPosition(at);
	node->updateAbsolutePosition(false);

	// 4. The player's distances.
	if (vehiclekind::driverKind(getDriver()) == vehiclekind::ED_PLAYER)
		if (Player* player = Player::currentPlayer)
		{
			const float d = (at - wheelFrame).getLength();
			const bool onRoad = getMetatype() == kMetatypeRoadBoat && !isBelowWater() && !isOnWater();
			player->addDistanceStat(d, onRoad ? kRoadDistance : kBoatDistance);
			if (drift > 0.0f)
				player->addStatB(d);
			if (wasAirborne != 0)
				player->addStatA(d);
		}
	wheelFrame = at;
}
