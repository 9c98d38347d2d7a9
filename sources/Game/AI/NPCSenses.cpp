// What the behaviours ask an NPC: may it shoot now, does it see the player, does it lie under the
// vehicle that hit it; and its debug drawing.

#include <cmath>

#include "Game/AI/NPC.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Weapon/Weapon.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/PhysicsBodyData.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/ISceneNode.h"
#include "physics/b2Body.h"
#include "physics/b2Shape.h"

namespace
{
constexpr float kNpcDegreesToRadians = 0.017453292f;
constexpr float kNpcRayTargetRaise = 50.0f;
//! Where the eyes are without a head node.
constexpr float kNpcEyeHeight = 150.0f;
//! A seated NPC pauses five times as long between bursts.
constexpr std::int32_t kNpcSeatedPauseFactor = 5;
constexpr float kNpcDebugRaise = 100.0f;
constexpr float kNpcDebugMarkerRadius = 300.0f;
constexpr int kNpcDebugCircleSteps = 16;
constexpr std::uint32_t kNpcDebugWhite = 0xFFFFFFFF;
constexpr std::uint32_t kNpcDebugRed = 0xFFFF0000;
constexpr std::uint32_t kNpcDebugBlue = 0xFF0000FF;
//! The sight lines' length while weapons know no range.
constexpr float kNpcDebugSightLength = 1000.0f;

void npcMarker(const lumora::core::vector3df& at, float radius, std::uint32_t colour)
{
	GS3DStuff::DebugDrawCircle(at, radius, kNpcDebugCircleSteps, colour);
	GS3DStuff::DebugDrawLine(at - lumora::core::vector3df(radius, 0, 0), at + lumora::core::vector3df(radius, 0, 0), colour);
	GS3DStuff::DebugDrawLine(at - lumora::core::vector3df(0, radius, 0), at + lumora::core::vector3df(0, radius, 0), colour);
}

//! The facing turned by the angle about the vertical axis.
lumora::core::vector3df npcTurned(const lumora::core::vector3df& facing, float degrees)
{
	const float a = degrees * kNpcDegreesToRadians;
	const float c = std::cos(a);
	const float s = std::sin(a);
	return lumora::core::vector3df(facing.X * c - facing.Y * s, facing.X * s + facing.Y * c, 0.0f);
}
} // namespace

void NPC::stampTime()
{
	shotStamp = static_cast<std::int32_t>(lumora::os::Timer::getTime());
}

bool NPC::isBurstReady()
{
	if (shotStamp == 0)
		return true;
	const std::int64_t now = static_cast<std::int64_t>(lumora::os::Timer::getTime());
	const std::int64_t burstEnd = static_cast<std::int64_t>(shotStamp) + burstLength;
	if (now < burstEnd)
		return true;
	const std::int64_t factor = seatedForAi() ? kNpcSeatedPauseFactor : 1;
	return burstEnd + static_cast<std::int64_t>(burstPause) * factor < now;
}

LevelObject* NPC::canSeePlayer()
{
	LevelObject* player = playerCharacter();
	if (player == nullptr || player == this)
		return nullptr;
	const lumora::core::vector3df own = getPosition();
	const lumora::core::vector3df towards = player->getPosition() - own;
	const float d2 = towards.getLengthSQ();
	if (!std::isfinite(d2))
		return nullptr;
	if (nearRadius * nearRadius < d2)
	{
		if (d2 > viewDistance * viewDistance)
			return nullptr;
		lumora::core::vector3df unit = towards;
		unit.normalize();
		if (std::cos(viewHalfAngle * kNpcDegreesToRadians) > unit.dotProduct(getDirection()))
			return nullptr;
	}
	LevelObject* rayTarget = player;
	if (auto* seen = dynamic_cast<Character*>(player); seen != nullptr && seen->isDriving())
		rayTarget = seen->vehicle;
	const lumora::core::vector3df eye = animation.headNode != nullptr
											? animation.headNode->getAbsolutePosition()
											: own + lumora::core::vector3df(0.0f, 0.0f, kNpcEyeHeight);
	const lumora::core::vector3df aimAt = rayTarget->getPosition() + lumora::core::vector3df(0.0f, 0.0f, kNpcRayTargetRaise);
	physics::b2Shape* shape = nullptr;
	castRay(eye, aimAt - eye, false, true, false, nullptr, nullptr, &shape, nullptr);
	if (shape == nullptr)
		return nullptr;
	const auto* data = static_cast<const PhysicsBodyData*>(shape->GetBody()->GetUserData());
	return data != nullptr && data->owner == rayTarget ? player : nullptr;
}

bool NPC::isUnderLastHitVehicle()
{
	// A vehicle out of play has no footprint to lie under.
	if (lastHitVehicle == nullptr || !lastHitVehicle->isVehicle() || !lastHitVehicle->isEnabled())
		return false;
	lumora::core::vector3df corners[4];
	static_cast<Vehicle*>(lastHitVehicle)->getChassisCorners(corners, kFootprintMargin);
	const lumora::core::vector3df p = getPosition();
	for (int i = 0; i < 4; ++i)
	{
		const lumora::core::vector3df& a = corners[i];
		const lumora::core::vector3df& b = corners[(i + 1) % 4];
		if ((p.Y - a.Y) * (b.X - a.X) - (p.X - a.X) * (b.Y - a.Y) < 0.0f)
			return false;
	}
	return true;
}

void NPC::debugDraw()
{
	const lumora::core::vector3df own = getPosition();
	const Weapon* held = weapon;
	const float range = held != nullptr && held->getRange() > 0 ? static_cast<float>(held->getRange()) : 0.0f;
	if (debugNPCAttackRange)
	{
		npcMarker(own, kNpcDebugMarkerRadius, kNpcDebugWhite);
		if (held != nullptr)
		{
			npcMarker(own, range * attackRangeFactor, kNpcDebugBlue);
			npcMarker(own, range, kNpcDebugBlue);
		}
	}
	if (debugGuard && viewDistance > 0.0f && !isDead())
	{
		const lumora::core::vector3df guard = getGuardCentre() + lumora::core::vector3df(0.0f, 0.0f, kNpcDebugRaise);
		npcMarker(guard, viewDistance, kNpcDebugWhite);
		GS3DStuff::DebugDrawLine(guard, guard + homeMarker.getDirection() * viewDistance, kNpcDebugWhite);
		const std::uint32_t colour = target != nullptr ? kNpcDebugRed : kNpcDebugWhite;
		const lumora::core::vector3df eye = own + lumora::core::vector3df(0.0f, 0.0f, kNpcDebugRaise);
		const lumora::core::vector3df facing = getDirection();
		// The sight lines reach as far as the weapon does (a fixed length without one).
		const float sight = range > 0.0f ? range : kNpcDebugSightLength;
		GS3DStuff::DebugDrawLine(eye, eye + npcTurned(facing, viewHalfAngle) * sight, colour);
		GS3DStuff::DebugDrawLine(eye, eye + npcTurned(facing, -viewHalfAngle) * sight, colour);
		npcMarker(own, nearRadius, colour);
	}
	Character::debugDraw();
}
