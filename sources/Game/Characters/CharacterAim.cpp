// The aim: the direction to the target (or, for the player without one, to what the screen centre
// shows) turned into the aim pose's blend values, and the turn-around when the target lies behind.

#include <cmath>

#include "Core/Application.h"
#include "Game/Characters/Character.h"
#include "Game/World/ObjectTypes.h"
#include "lumora/IDevice.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CSceneCollisionManager.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ISceneNode.h"

namespace characteraim
{
constexpr int kAimPose = 1;
constexpr int kRidingAimPose = 2;
constexpr int kReload = 121;
constexpr std::uint32_t kFlagMoving = 0x1;
//! Beyond this angle from the facing the character turns round.
constexpr float kTurnAroundDegrees = 95.0f;
constexpr float kTurnDegreesPerMs = 0.36f;
constexpr float kHalfTurn = 180.0f;
//! How far below its position a target of set D is aimed at.
constexpr float kSetDAimDrop = 500.0f;
constexpr float kRadiansToDegrees = 57.2957763671875f;

//! Degrees between two directions; 0 when either has no length.
float angleBetween(lumora::core::vector3df a, lumora::core::vector3df b)
{
	if (!(a.getLengthSQ() > 0.0f) || !(b.getLengthSQ() > 0.0f))
		return 0.0f;
	a.normalize();
	b.normalize();
	float dot = a.dotProduct(b);
	dot = dot > 1.0f ? 1.0f : (dot < -1.0f ? -1.0f : dot);
	return std::acos(dot) * kRadiansToDegrees;
}

//! The skeleton root's facing: its negated second axis, flat.
lumora::core::vector3df rootFacing(const Character& who)
{
	const lumora::scene::ISceneNode* node = who.animation.rootBone != nullptr ? who.animation.rootBone : who.getSceneNode();
	if (node == nullptr)
		return lumora::core::vector3df(0.0f, -1.0f, 0.0f);
	const lumora::core::matrix4& m = node->getAbsoluteTransformation();
	return lumora::core::vector3df(-m[4], -m[5], 0.0f);
}

lumora::core::vector3df modelUp(const Character& who)
{
	const lumora::scene::ISceneNode* node = who.getSceneNode();
	if (node == nullptr)
		return lumora::core::vector3df(0.0f, 0.0f, 1.0f);
	const lumora::core::matrix4& m = node->getAbsoluteTransformation();
	return lumora::core::vector3df(m[8], m[9], m[10]);
}

std::int32_t now()
{
	// 0 means "no turn running": a turn started at time 0 is stamped 1.
	const auto at = static_cast<std::int32_t>(lumora::os::Timer::getTime());
	return at != 0 ? at : 1;
}
//! The upper layer's current animation is the id (a released layer plays none).
bool upperPlays(const CharacterAnimation& animation, int id)
{
	return animation.upper.clip != AnimationRequest::kReleased && animation.isPlayingUpper(id);
}
} // namespace characteraim

bool Character::screenAimPoint(lumora::core::vector3df& out) const
{
	Application* application = Application::GetInstance();
	lumora::IDevice* device = application != nullptr ? application->GetDevice() : nullptr;
	auto* scenes = device != nullptr ? dynamic_cast<lumora::scene::CSceneManager*>(device->getSceneManager()) : nullptr;
	if (scenes == nullptr || scenes->getActiveCamera() == nullptr || scenes->getSceneCollisionManager() == nullptr)
		return false;
	int x = 0;
	int y = 0;
	application->GetScreenCenter(x, y);
	const lumora::core::line3d<float> ray =
		scenes->getSceneCollisionManager()->getRayFromScreenCoordinates(lumora::core::position2d<std::int32_t>(x, y), nullptr);
	if (!std::isfinite(ray.end.X) || !std::isfinite(ray.end.Y) || !std::isfinite(ray.end.Z))
		return false;
	out = ray.end;
	return true;
}

bool Character::updateAim(bool allowTurn)
{
	using namespace characteraim;
	if (upperPlays(animation, kReload))
		return false;
	const lumora::core::vector3df own = getPosition();
	lumora::core::vector3df v(0.0f, 0.0f, 0.0f);
	bool playerWithoutTarget = false;
	if (target != nullptr)
	{
		v = target->getPosition() - own;
		if (isObjectInSetD(target))
			v.Z -= kSetDAimDrop;
	}
	else if (isPlayer())
	{
		playerWithoutTarget = true;
		lumora::core::vector3df point;
		if (screenAimPoint(point))
			v = point - own;
	}
	const lumora::core::vector3df h(v.X, v.Y, 0.0f);
	const float d = (90.0f - angleBetween(h, rootFacing(*this))) / 90.0f;
	const float a3 = angleBetween(h, getDirection());

	bool outOfRange = false;
	bool flipped = false;
	if (turnStartTime == 0 && a3 > kTurnAroundDegrees)
	{
		if (!allowTurn)
			outOfRange = true;
		else if ((flags & kFlagMoving) != 0)
		{
			facingForward = facingForward != 0 ? 0 : 1;
			rotateModelBy(kHalfTurn);
			flipped = true;
		}
		else
		{
			turnStartTime = now();
			turnNegative = d < 0.0f ? 1 : 0;
			turnAccumulated = 0.0f;
		}
	}
	stepTimedTurn();

	const float a2 = angleBetween(v, modelUp(*this));
	float second = 0.0f;
	if (target != nullptr)
		second = (90.0f - a2) / 45.0f;
	else if (playerWithoutTarget)
		second = (98.0f - a2) / 22.0f;
	float first = flipped ? -d : d;
	if (isRiding() && target != nullptr)
	{
		lumora::core::vector3df to = target->getPosition() - own;
		const lumora::core::vector3df dir = getDirection();
		first = angleBetween(to, dir);
		to.Z = 0.0f;
		if (to.getLengthSQ() > 0.0f)
			to.normalize();
		second = to.Y * dir.X - to.X * dir.Y;
	}
	applyAimBlend(first, second);
	aimOutOfRange = outOfRange && turnStartTime == 0 ? 1 : 0;
	return outOfRange;
}

void Character::stepTimedTurn()
{
	using namespace characteraim;
	if (turnStartTime == 0)
		return;
	const std::int32_t at = now();
	const float step = static_cast<float>(at - turnStartTime) * kTurnDegreesPerMs;
	turnStartTime = at;
	if (!(step >= 0.0f))
		return;
	const float before = turnAccumulated;
	turnAccumulated += step;
	if (turnAccumulated >= kHalfTurn)
	{
		// The last step turns only what is left, so the turn ends facing exactly round.
		const float rest = kHalfTurn - before;
		rotateModelBy(turnNegative != 0 ? -rest : rest);
		facingForward = facingForward != 0 ? 0 : 1;
		turnStartTime = 0;
		return;
	}
	rotateModelBy(turnNegative != 0 ? -step : step);
}

void Character::applyAimBlend(float first, float second)
{
	using namespace characteraim;
	if (!std::isfinite(first) || !std::isfinite(second))
		return;
	if (isRidingTwoWheeler() && animation.isPlaying(kRidingAimPose))
	{
		const int clip = clipOfAnimation(kRidingAimPose);
		if (clip >= 0)
			animation.tree.blendBySpeed(clip, first, second);
		return;
	}
	if (upperPlays(animation, kAimPose))
	{
		const int clip = clipOfAnimation(kAimPose);
		if (clip >= 0)
			animation.tree.blendEightWay(clip, first, second);
	}
}
