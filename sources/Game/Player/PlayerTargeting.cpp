// The player's automatic target choice, the aim that follows it, and its hostility and score rules.

#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/TouchZone.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/Weapon/Lock.h"
#include "Game/AI/NPC.h"
#include "Game/Player/Player.h"
#include "Game/Weapon/Weapon.h"
#include "Game/World/ObjectTypes.h"
#include "lumora/os/Timer.h"

namespace playertargeting
{
constexpr int kWeaponCamera = 15;
constexpr int kWeaponScope = 14;
constexpr int kUpperLayerKeep = 121;
constexpr std::uint32_t kReleaseGapMs = 500;
constexpr int kFactionAlwaysBest = 2;
constexpr int kFactionNoBonus = 1;
constexpr int kAnimationStill = 73;

std::int32_t nowMs()
{
	return static_cast<std::int32_t>(lumora::os::Timer::getTime());
}

bool targetingLayoutCurrent()
{
	const CHudManager* hud = CHudManager::getInstance();
	return hud != nullptr && (hud->isTargetingLayoutCurrent() || hud->isCameraTargetingLayoutCurrent());
}

// An empty hand counts as melee, so callers may pass a null weapon. For these weapons
// updateAutoTarget() doesn't steer the aim.
bool meleeOrCamera(Weapon* held)
{
	return held == nullptr || held->isMelee() || held->getType() == kWeaponCamera;
}

// Null for a null object, for a category that isn't a character's and for a failed cast, so
// callers need a single test.
Character* asCharacter(LevelObject* object)
{
	return object != nullptr && LevelObject::isCharacterCategory(object->getCategory()) ? dynamic_cast<Character*>(object)
																						 : nullptr;
}

void tellAimed(LevelObject* object, Player* by, bool aimed)
{
	NPC* npc = object != nullptr && object->getCategory() == EOT_NPC ? dynamic_cast<NPC*>(object) : nullptr;
	if (npc == nullptr)
		return;
	// Only the aimer that is aiming may take its aim away.
	if (!aimed && npc->aimedBy != by)
		return;
	npc->onAimedAt(aimed, by);
}

// The lock marker is shared, so only the current player may move it; another player chooses
// targets without touching it.
void moveLock(Player& player, LevelObject* object)
{
	if (Player::currentPlayer != &player)
		return;
	Lock* lock = Lock::getInstance();
	if (lock == nullptr)
		return;
	if (object != nullptr)
		lock->setTarget(object);
	else
		lock->clearTarget();
}

LevelObject* findHostileTarget(Player& player)
{
	return player.findHostileTarget();
}

void updateAim(Player& player, bool allowTurn)
{
	player.updateAim(allowTurn);
}

void raiseWeapon(Player& player)
{
	player.raiseWeapon();
}
} // namespace playertargeting

// First chooses or drops the target, then aims at what is left. A locked target is never replaced
// by the search, but like an automatic one it is released once it is dead.
void Player::updateAutoTarget()
{
	if (targetLocked == 0)
	{
		LevelObject* candidate = playertargeting::findHostileTarget(*this);
		if (candidate == nullptr)
			releaseTarget();
		else if (candidate != target)
			chooseTarget(candidate, false);
	}
	Weapon* held = getWeapon();
	if (targetLocked == 0 && autoTargeted == 0)
	{
		if (playertargeting::targetingLayoutCurrent() || isSeated() || lastAttackTime == 0 || playertargeting::meleeOrCamera(held))
		{
			facingForward = 1;
			return;
		}
		playertargeting::updateAim(*this, true);
		return;
	}
	// Leaving the view ends an automatic target only; a locked one is kept off screen.
	if (target == nullptr || target->isDead() || (targetLocked == 0 && autoTargeted != 0 && !target->isInViewFrustum()))
	{
		releaseTarget();
		return;
	}
	if (isInCover() || turnNegative != 0)
		return;
	// The first pass with a target only raises the weapon and stamps the time; aiming starts with
	// a later call, when the time is no longer 0.
	if (lastAttackTime == 0)
	{
		playertargeting::raiseWeapon(*this);
		lastAttackTime = playertargeting::nowMs();
		return;
	}
	if (playertargeting::meleeOrCamera(held))
		return;
	// The aim may turn the body only on foot and outside the targeting layouts.
	playertargeting::updateAim(*this, !isSeated() && !playertargeting::targetingLayoutCurrent());
}

// A choice by hand goes straight to the lock. An automatic one is taken only during an attack, in
// cover or on an attack request, and not too soon after a release, which keeps the target from
// flickering.
void Player::chooseTarget(LevelObject* object, bool byHand)
{
	if (byHand)
	{
		setLockedTarget(object);
		return;
	}
	if (lastAttackTime == 0 && !isInCover() && attackRequested == 0)
		return;
	// Released at 1000 ms, a new target is refused at 1400 (400 < 500) and accepted at 1500.
	if (static_cast<std::uint32_t>(playertargeting::nowMs() - lastReleaseTime) < playertargeting::kReleaseGapMs)
		return;
	autoTargeted = 1;
	if (target != object)
		playertargeting::tellAimed(target, this, false);
	target = object;
	playertargeting::tellAimed(object, this, true);
	playertargeting::moveLock(*this, object);
}

// The old target is told before `target` is overwritten, as nothing else here remembers it. Null
// is allowed: it clears the lock and the marker, but leaves autoTargeted alone.
void Player::setLockedTarget(LevelObject* object)
{
	playertargeting::tellAimed(target, this, false);
	target = object;
	targetLocked = object != nullptr ? 1 : 0;
	playertargeting::tellAimed(object, this, true);
	playertargeting::moveLock(*this, object);
}

// May be called with no target. After an automatic target outside cover the weapon is raised and
// the attack time restarted, so the player goes on aiming for now; in cover the time becomes 0,
// which also turns facingForward on at the end.
void Player::releaseTarget()
{
	if (autoTargeted != 0)
	{
		lastReleaseTime = playertargeting::nowMs();
		lastAttackTime = lastReleaseTime;
		if (!isInCover())
		{
			if (!animation.isPlayingUpper(playertargeting::kUpperLayerKeep))
				releaseUpperLayer(AnimationRequest::kDefaultBlendMs);
			playertargeting::raiseWeapon(*this);
			lastAttackTime = playertargeting::nowMs();
		}
		else
			lastAttackTime = 0;
	}
	targetLocked = 0;
	autoTargeted = 0;
	playertargeting::moveLock(*this, nullptr);
	// Must come before `target` is cleared, or the NPC would go on believing it is aimed at.
	playertargeting::tellAimed(target, this, false);
	target = nullptr;
	if (lastAttackTime == 0)
		facingForward = 1;
}

void Player::clearTarget()
{
	releaseTarget();
}

LevelObject* Player::pickScopeTarget()
{
	Weapon* held = getWeapon();
	if (!playertargeting::targetingLayoutCurrent() || held == nullptr || held->getType() != playertargeting::kWeaponScope)
		return nullptr;
	return held->pickTargetAlongView(this);
}

// Two sets of rules. A player who isn't the current one goes by the anchor's fights and otherwise
// by the base rule within range; the current player goes by what is on screen, the weapon's range
// and the touch zone.
bool Player::isHostileTo(Character* other)
{
	if (other == nullptr || other == this)
		return false;
	if (currentPlayer != this)
	{
		Character* anchor = playertargeting::asCharacter(anchorObject);
		if (anchor == nullptr)
			return Character::isHostileTo(other);
		if (anchor->target == other || other->target == anchor)
			return true;
		const Weapon* held = getWeapon();
		const double range = held != nullptr ? static_cast<double>(held->getRangeSquared()) : 0.0;
		// Both sides are squares, so doubling stretches the reach by about 1.41: a range of 10
		// gives 2 * 100 = 200, or some 14.1 units. Without a weapon the range is 0.
		if (static_cast<double>(squaredDistanceTo(other)) > 2.0 * range)
			return false;
		return Character::isHostileTo(other);
	}
	// For a seated character both the vehicle and, by the next test, the character must be in
	// view.
	if (other->isSeatedInVehicle() && !other->getVehicle()->isInViewFrustum())
		return false;
	if (!other->isInViewFrustum())
		return false;
	Weapon* held = getWeapon();
	const double range = held != nullptr ? static_cast<double>(held->getRangeSquared()) : 0.0;
	if (static_cast<double>(squaredDistanceTo(other)) > range)
		return false;
	const CHudManager* hud = CHudManager::getInstance();
	const TouchZone* zone = hud != nullptr ? hud->getTouchZone() : nullptr;
	if (zone != nullptr)
	{
		// The inner box counts only for the present target, the outer box for anybody.
		if (zone->isInInnerBox(other) && target == other)
			return true;
		if (zone->isInOuterBox(other))
			return true;
	}
	if (held == nullptr || held->isMelee())
		return true;
	const Weapon* theirs = other->getWeapon();
	// With a gun in hand, someone outside the boxes is hostile only as a melee attacker who has a
	// fire time and targets this player, and only if the player has no other target.
	return (target == nullptr || target == other) && other->lastFireTime != 0 && theirs != nullptr &&
		   theirs->isMelee() && other->target == this;
}

float Player::scoreTarget(Character* candidate)
{
	if (candidate == nullptr)
		return 0.0f;
	if (candidate->faction == playertargeting::kFactionAlwaysBest)
		return 2.0f;
	float w = candidate->isSeatedInVehicle() ? 0.5f : 1.0f;
	if (target == candidate)
		w *= 1.5f;
	if (candidate->target == this)
		w *= 1.5f;
	if (candidate->animation.base.clip == AnimationRequest::kNoClip || candidate->animation.isPlaying(playertargeting::kAnimationStill))
		w *= 0.25f;
	// Zero weight still leaves the relation term, so a dying candidate of a disliked faction can
	// score above 0.
	if (candidate->dying != 0)
		w = 0.0f;
	const FactionsManager* factions = FactionsManager::getInstance();
	const float relation = factions != nullptr ? static_cast<float>(factions->getRelation(faction, candidate->faction)) : 0.0f;
	// The relation is subtracted: -1 adds 1 to the score. For faction 1 the weight is cancelled
	// and the relation alone decides.
	return -relation + w * (candidate->faction == playertargeting::kFactionNoBonus ? 0.0f : 1.5f);
}
