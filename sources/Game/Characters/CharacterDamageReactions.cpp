// The hit reactions a character plays through its scripted slot: the reaction, its recovery, the
// grab of a finishing move and the scripted death that leaves the character down.

#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Weapon/Weapon.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"

namespace charreactions
{
constexpr int kUpperNeutral = 1;
constexpr int kIdle = 83;
constexpr int kHeavyReaction = 2;
constexpr int kVoiceHit = 13;
constexpr int kDeathHealthBonus = 20;
constexpr int kBlendMs = AnimationRequest::kDefaultBlendMs;

std::int32_t now()
{
	return static_cast<std::int32_t>(lumora::os::Timer::getTime());
}

bool validReaction(std::int32_t index)
{
	return index >= 0 && index < Character::kReactionCount;
}
} // namespace charreactions

// Puts the animation id into the shared reaction slot and plays that slot. Returns false, with
// nothing played and the callback unused, when the slot's entry is outside the manager's
// descriptions.
bool Character::playThroughReactionSlot(int id, AnimationEndCallback callback)
{
	AnimationManager::setAnimation(animation.table, kReactionSlot, animation.table, id);
	const std::int32_t entry = animation.table.entries[kReactionSlot];
	const AnimationManager* manager = AnimationManager::getInstance();
	if (manager == nullptr || entry < 0 || entry >= manager->getDescriptionCount())
		return false;
	playAnimation(kReactionSlot, 1.0f, 0, 0, charreactions::kBlendMs, callback);
	return true;
}

void Character::applyQueuedAnimation()
{
	using namespace charreactions;
	if (dying != 0)
		return;
	// The same reaction is not restarted while its base layer runs; a different one replaces it at
	// once.
	if (animation.isPlaying(kReactionSlot) && !animation.isBaseLayerDone() && queuedReaction == appliedReaction)
		return;
	if (!validReaction(queuedReaction))
	{
		// -1 means nothing is queued and passes silently.
		if (queuedReaction != -1)
			lumora::os::Printer::logf(lumora::ELL_WARNING, "Character::applyQueuedAnimation: no reaction %d",
									  queuedReaction);
		return;
	}
	appliedReaction = queuedReaction;
	// The knock-down is stamped only if the clip really started, and an earlier downTime is kept.
	if (playThroughReactionSlot(kFirstReaction + queuedReaction, &Character::onReactionEnd) &&
		queuedReaction == kHeavyReaction && downTime == 0)
	{
		downTime = now();
		canReact = 1;
	}
}

bool Character::onReactionEnd(Character* owner, AnimationRequest)
{
	using namespace charreactions;
	if (owner == nullptr)
		return false;
	Character& who = *owner;
	if (who.queuedReaction >= 0 && who.downTime == 0)
		who.playSoundEffect(kVoiceHit);
	// A dying character gets no recovery clip, so it stays down.
	if (who.dying != 0)
	{
		if (who.downTime == 0)
		{
			who.downTime = now();
			who.canReact = 1;
		}
		return false;
	}
	if (who.queuedReaction < 0)
	{
		if (who.downTime == 0)
			return who.playAnimation(kUpperNeutral, 1.0f, 0, 0, kBlendMs);
		return false;
	}
	bool started = false;
	// Recoveries are laid out in the same order as reactions: reaction 2 is followed by
	// kFirstRecovery + 2. The index must be read before the queue is cleared below.
	if (validReaction(who.queuedReaction))
		started = who.playThroughReactionSlot(kFirstRecovery + who.queuedReaction, &Character::onRecoveryEnd);
	// Cleared so that applyQueuedAnimation does not start the same reaction again.
	who.queuedReaction = -1;
	// A knocked-down character keeps canReact.
	if (who.downTime == 0)
		who.canReact = 0;
	return started;
}

bool Character::onRecoveryEnd(Character* owner, AnimationRequest)
{
	using namespace charreactions;
	if (owner == nullptr)
		return false;
	Character& who = *owner;
	who.canReact = 0;
	who.recoveryEndTime = now();
	const Weapon* held = who.getWeapon();
	bool started = false;
	if (held == nullptr || !held->isMelee())
		started = who.playAnimation(kIdle, 1.0f, 0, 0, kBlendMs);
	// The upper body call stands first so that it runs even when the idle clip has started.
	return who.playAnimation(kUpperNeutral, 1.0f, 0, 0, kBlendMs) || started;
}

void Character::startScriptedDeath()
{
	using namespace charreactions;
	comboHitsLeft = 0;
	comboStep = -1;
	comboActive = 0;
	// Set before the clip plays, because onReactionEnd and applyQueuedAnimation both test it to
	// leave the body down.
	dying = 1;
	if (Player* player = Player::currentPlayer; player != nullptr && player->getTarget() == this)
		player->releaseTarget();
	// Added before the early return, so a character already down gets it too.
	health += kDeathHealthBonus;
	if (downTime != 0)
		return;
	playThroughReactionSlot(kFirstReaction + kHeavyReaction, &Character::onReactionEnd);
	// Stamped even if the clip could not play; the test keeps a time that onReactionEnd may have
	// set.
	if (downTime == 0)
	{
		downTime = now();
		canReact = 1;
	}
}
