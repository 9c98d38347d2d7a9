#include "Game/AI/BehaviourScripts.h"

#include <cstring>

#include "Game/AI/Behavior.h"
#include "Game/Kestrane/Character.h"
#include "Game/Weapon/Weapon.h"

namespace behaviourscripts
{
constexpr int kAimPose = 1;
constexpr int kReload = 121;
constexpr int kGrenade = 12;
constexpr int kMolotov = 13;

bool holdsNoProjectile(const Weapon& held)
{
	if (held.getType() == kGrenade)
		return held.getHeldGrenade() == nullptr;
	if (held.getType() == kMolotov)
		return held.getHeldMolotov() == nullptr;
	return false;
}
//! The upper layer's current animation is the id (a released layer plays none).
bool upperPlays(const CharacterAnimation& animation, int id)
{
	return animation.upper.clip != AnimationRequest::kReleased && animation.isPlayingUpper(id);
}
} // namespace behaviourscripts

void BehaviourScripts::runPlayerWeaponSteps(Character& player)
{
	using namespace behaviourscripts;
	// melee: the strikes of a running combo (each waits while slot 103 still plays)
	if (player.isMeleeActive())
		player.comboStrike();
	Weapon* held = player.getWeapon();
	if (held == nullptr)
		return;
	const CharacterAnimation& animation = player.animation;
	if (held->isFirearm() && player.lastAttackTime != 0 && !upperPlays(animation, kAimPose) &&
		!upperPlays(animation, kReload))
		player.raiseWeapon();
	const bool empty = held->isType12or13() ? holdsNoProjectile(*held) : (held->isFirearm() && held->getRoundsInClip() < 1);
	if (empty && held->hasAmmoFor(player.getAmmoStore()))
		player.reload();
}

// ---- falls and going down ----

namespace behaviourscripts
{
constexpr const char* kDieBehaviour = "Die";
constexpr int kWalkingOff = 152;
constexpr int kRunningOff = 153;
constexpr int kWalkingJump = 92;
constexpr int kRunningJump = 93;
constexpr int kHardLanding = 95;
constexpr int kFatalLanding = 94;
constexpr int kHardLandingState = 4;
constexpr int kFatalLandingState = 5;
} // namespace behaviourscripts

void BehaviourScripts::runMotionSteps(Character& character)
{
	using namespace behaviourscripts;
	const Behavior* root = character.getRootBehaviour();
	if (root != nullptr && root->getName() != nullptr && std::strcmp(root->getName(), kDieBehaviour) == 0 &&
		!character.isDead())
		character.die(true, true);
	if (&character != Character::playerCharacter() || character.isDead())
		return;
	if (character.propertyValue(kWalkingOff) != 0 && !character.animation.isPlaying(kWalkingJump))
		character.playAnimation(kWalkingJump, 1.0f, 0, 0, AnimationRequest::kDefaultBlendMs);
	else if (character.propertyValue(kRunningOff) != 0 && !character.animation.isPlaying(kRunningJump))
		character.playAnimation(kRunningJump, 1.0f, 0, 0, AnimationRequest::kDefaultBlendMs);
}

void BehaviourScripts::onLanded(Character& character)
{
	using namespace behaviourscripts;
	if (&character != Character::playerCharacter() || character.isDead())
		return;
	if (character.verticalState == kHardLandingState)
		character.playAnimation(kHardLanding, 1.0f, 0, 0, AnimationRequest::kDefaultBlendMs);
	else if (character.verticalState == kFatalLandingState)
		character.playAnimation(kFatalLanding, 1.0f, 0, 0, AnimationRequest::kDefaultBlendMs);
}
