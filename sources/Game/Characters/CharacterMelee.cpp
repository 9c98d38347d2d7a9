// Melee presses, combo and knock-down strikes, and the reach of a strike.

#include <algorithm>

#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/Character.h"
#include "Game/Characters/CharacterMeleeRules.h"
#include "Game/Player/PlayerControls.h"
#include "Game/Weapon/Weapon.h"
#include "Game/World/ObjectTypes.h"
#include "IO/Audio/CharacterSFXManager.h"
#include "lumora/os/Randomizer.h"
#include "lumora/os/Timer.h"
#include "physics/b2Body.h"

namespace charactermelee
{
constexpr float kReachSq = 90000.0f;
constexpr float kRiderReachSq = 22500.0f;
constexpr std::int32_t kAttackHoldMs = 2000;
constexpr std::int32_t kAiPressGapMs = 1000;
constexpr std::int32_t kPlayerStillMs = 500;
constexpr int kKnockdownDamage = 10;
constexpr int kMeleeDamageKind = 1;
constexpr int kFistType = 1;
constexpr int kAreaWeaponType = 2;
//! The player's lunge, world units per second (the body moves in physics units, a hundredth).
constexpr float kLungeSpeed = 1000.0f;
constexpr float kWorldToPhysics = 0.01f;

std::int32_t nowMs()
{
	return static_cast<std::int32_t>(lumora::os::Timer::getTime());
}

void endLunge(Character& striker)
{
	if (striker.isPlayer() && striker.body != nullptr && !striker.isSeatedInVehicle())
		striker.body->SetLinearVelocity(physics::b2Vec2(0.0f, 0.0f));
}

void lunge(Character& striker)
{
	if (!striker.isPlayer() || striker.body == nullptr)
		return;
	const lumora::core::vector3df d = striker.getDirection();
	const float speed = kLungeSpeed * kWorldToPhysics;
	striker.body->SetLinearVelocity(physics::b2Vec2(d.X * speed, d.Y * speed));
	striker.body->WakeUp();
}

void resetCombo(Character& c)
{
	c.comboHitsLeft = 0;
	c.comboStep = -1;
	c.comboActive = 0;
}

//! In cover, or the player while its input is locked: no melee.
bool meleeBlocked(Character& c)
{
	return c.isInCover() || (c.isPlayer() && playercontrols::inputLocked());
}

//! The type of the weapon in use; bare hands without one.
int heldType(Character& c)
{
	const Weapon* held = c.getWeapon();
	return held != nullptr ? held->getType() : kFistType;
}

//! The slot's own request still plays: another animation that shares the slot's description (a
//! stance on the strike's clip) does not hold a strike back.
bool slotPlaysUnfinished(const Character& c)
{
	return c.hasAnimation(kSlot) && c.animation.base.animationId == kSlot && c.animation.isPlaying(kSlot) &&
		   !c.animation.isBaseLayerDone();
}

bool knockdownEnd(Character* owner, AnimationRequest)
{
	if (owner == nullptr)
		return false;
	endLunge(*owner);
	if (owner->comboHitsLeft > 0)
	{
		--owner->comboHitsLeft;
		owner->comboStep = 0;
	}
	else
		owner->comboStep = -1;
	return owner->playAnimation(kStance, 1.0f, 0, 0, kBlendMs);
}

//! Both strikes' shared opening: the swing, and in reach the hit sound, the turn and the lunge.
bool swingAndReach(Character& striker, int soundStep)
{
	CharacterSFXManager* sounds = CharacterSFXManager::getInstance();
	striker.lastAttackTime = nowMs() + kAttackHoldMs;
	if (sounds != nullptr)
		sounds->playMeleeSwing(&striker, soundStep);
	if (!striker.isTargetInMeleeReach())
		return false;
	if (sounds != nullptr)
		sounds->playMeleeHit(&striker, soundStep);
	striker.turnTowards(striker.target->getPosition(), false);
	return true;
}
} // namespace charactermelee

bool Character::isTargetInMeleeReach()
{
	using namespace charactermelee;
	if (target == nullptr)
		return false;
	const float d2 = squaredDistanceTo(target);
	const auto* rider = LevelObject::isCharacterCategory(target->getCategory()) ? dynamic_cast<Character*>(target) : nullptr;
	// A rider of a vehicle of set C is reached only from close by.
	if (rider != nullptr && rider->isSeatedInVehicle() && isObjectInSetC(rider->getVehicle()))
		return d2 <= kRiderReachSq;
	return d2 <= kReachSq;
}

void Character::updateMeleeAttack()
{
	using namespace charactermelee;
	if (meleeBlocked(*this))
	{
		resetCombo(*this);
		return;
	}
	const std::int32_t now = nowMs();
	const std::int32_t elapsed = now - lastFireTime;
	if (!isPlayer())
	{
		const int r = static_cast<int>(static_cast<unsigned>(lumora::os::Randomizer::rand()) % 100u);
		const bool unlucky = comboStep < 1 ? r > 2 : r > 8;
		if (elapsed < kAiPressGapMs && (unlucky || elapsed > kComboWindowMs))
			return;
	}
	if (comboStep < 0)
	{
		if (!slotPlaysUnfinished(*this))
		{
			comboActive = 0;
			comboHitsLeft = 0;
			comboStep = 0;
		}
		else
			comboHitsLeft = std::min(comboHitsLeft + 1, 1);
	}
	else
	{
		comboActive = elapsed <= kComboWindowMs ? 1 : 0;
		comboHitsLeft = std::min(comboHitsLeft + 1, 1);
	}
	lastFireTime = now;
	lastAttackTime = now;
	playCombatTaunt();
}

void Character::comboStrike()
{
	using namespace charactermelee;
	if (meleeBlocked(*this))
	{
		resetCombo(*this);
		return;
	}
	if (slotPlaysUnfinished(*this))
		return;
	if (comboHitsLeft >= 1 && comboStep == -1)
	{
		--comboHitsLeft;
		comboStep = 0;
	}
	// No step to strike (a script's call between combos).
	if (comboStep < 0 || comboStep > kLastStep)
		return;
	const int id = (heldType(*this) == kFistType ? kFistStrike : kWeaponStrike) + comboStep;
	queuedReaction = -1;
	// A strike the animation does not start (no entry, a layer that will not give way) deals
	// nothing: it would otherwise strike again at every update.
	if (!playMeleeSlot(id, &Character::onComboStrikeEnd))
		return;
	if (!swingAndReach(*this, comboStep))
		return;
	lunge(*this);
	Weapon* held = getWeapon();
	const int damage = (held != nullptr ? held->getDamage() : 0) * (comboStep == kLastStep ? 2 : 1);
	if (comboStep == kLastStep && held != nullptr && held->getType() == kAreaWeaponType)
	{
		const lumora::core::vector3df center = getPosition();
		const lumora::core::vector3df facing = getDirection();
		damageInRadius(this, &center, &facing, static_cast<float>(held->getRange()),
					   static_cast<float>(held->getAttackAngle()), damage);
		return;
	}
	LevelObject* struck = target;
	auto* victim = LevelObject::isCharacterCategory(struck->getCategory()) ? dynamic_cast<Character*>(struck) : nullptr;
	if (victim != nullptr && victim->downTime == 0)
	{
		// A player on the move or fighting back takes the blow without flinching.
		const bool still = !victim->isPlayer() || ((victim->flags & kFlagProperty62) == 0 &&
												   nowMs() - victim->lastFireTime > kPlayerStillMs);
		if (still)
		{
			victim->provoked = 1;
			victim->queuedReaction = comboStep;
			if (!victim->isPlayer())
				victim->turnTowards(getPosition(), false);
		}
	}
	struck->applyDamage(damage, kMeleeDamageKind, this);
}

void Character::knockdownStrike()
{
	using namespace charactermelee;
	if (meleeBlocked(*this))
	{
		resetCombo(*this);
		return;
	}
	if (slotPlaysUnfinished(*this))
		return;
	const int id = (lumora::os::Randomizer::rand() & 1) != 0 ? kKnockdownB : kKnockdownA;
	if (!playMeleeSlot(id, &knockdownEnd))
		return;
	// A knock-down sounds as the heavy last step of a combo.
	if (!swingAndReach(*this, kLastStep))
		return;
	LevelObject* struck = target;
	if (struck->getCategory() == EOT_NPC || struck->getCategory() == EOT_PLAYER)
	{
		if (auto* victim = dynamic_cast<Character*>(struck))
			victim->playGrabbedReaction();
		lunge(*this);
	}
	struck->applyDamage(kKnockdownDamage, kMeleeDamageKind, this);
}
