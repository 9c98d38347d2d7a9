// What follows a melee animation: the next combo step, the finishing move, and the knocked-down
// character getting up.

#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/Character.h"
#include "Game/Characters/CharacterMeleeRules.h"

namespace charactermeleeends
{
using namespace charactermelee;

bool finisherEnd(Character* owner, AnimationRequest)
{
	if (owner == nullptr)
		return false;
	owner->comboFinished = 1;
	return owner->playAnimation(kStance, 1.0f, 0, 0, kBlendMs);
}

bool grabbedEnd(Character* owner, AnimationRequest)
{
	if (owner == nullptr)
		return false;
	owner->playSoundEffect(kFallVoice);
	return owner->playMeleeSlot(kGetUp, nullptr);
}
} // namespace charactermeleeends

bool Character::playMeleeSlot(int id, AnimationEndCallback callback)
{
	using namespace charactermelee;
	if (!hasAnimation(id) || !AnimationManager::setAnimation(animation.table, kSlot, animation.table, id))
		return false;
	// Strikes, stances and falls often share one clip: the clip starts again, where a request for
	// the clip already playing would only change its speed.
	const int clip = clipOfAnimation(kSlot);
	const bool restart = clip >= 0 && clip == animation.base.clip;
	if (restart)
		animation.base.clip = AnimationRequest::kNoClip;
	if (playAnimation(kSlot, 1.0f, 0, 0, kBlendMs, callback))
		return true;
	// Refused: the layer goes on with what it plays.
	if (restart)
		animation.base.clip = clip;
	return false;
}

bool Character::onComboStrikeEnd(Character* owner, AnimationRequest)
{
	using namespace charactermelee;
	if (owner == nullptr)
		return false;
	Character& c = *owner;
	const std::int32_t now = nowMs();
	endLunge(c);
	// No press yet: the strike holds its end until one comes or the window closes.
	if (c.comboHitsLeft == 0 && now - c.lastFireTime < kComboWindowMs)
		return true;
	if (c.comboHitsLeft >= 1 && c.comboActive != 0)
	{
		bool answer = false;
		++c.comboStep;
		if (c.comboStep > kLastStep)
		{
			c.comboStep = -1;
			answer = c.playAnimation(kStance, 1.0f, 0, 0, kBlendMs);
		}
		if (--c.comboHitsLeft == 0)
			c.comboActive = 0;
		c.lastFireTime = now;
		return answer;
	}
	if (c.comboStep < 0)
		return c.playAnimation(kStance, 1.0f, 0, 0, kBlendMs);
	const bool answer = c.playMeleeSlot(kFinisher + c.comboStep, &charactermeleeends::finisherEnd);
	c.comboStep = -1;
	c.playAnimationById(kStance, 1.0f, false, 1, kBlendMs);
	return answer;
}

void Character::playGrabbedReaction()
{
	playMeleeSlot(charactermelee::kFall, &charactermeleeends::grabbedEnd);
}
