/*
 * Implements the script commands that animate characters. Their work is done in enter, and with
 * the default poll each finishes in the same update, without waiting for the animation to end. A
 * command resolves its character from a record field or from the script's subject, and does
 * nothing when there is none. Commands whose condition is not yet met also just finish, so they
 * take effect only if the script reaches them again. Collision that some of these commands disable
 * stays disabled on the character until something restores it, as two others here do.
 */
#include "Game/Scripts/ScriptCommandsAnimation.h"

#include <cmath>
#include <cstdint>

#include "Game/Animation/AnimationManager.h"
#include "Game/Animation/AnimationSet.h"
#include "Game/Characters/Character.h"
#include "Game/Scripts/ScriptActorCommand.h"
#include "Game/Scripts/ScriptManager.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/ISceneNode.h"

namespace scriptanimation
{
// Animation ids passed to playAnimation; the armed variants are chosen by a record field, not by
// looking at the character.
constexpr int kLying = 82;
constexpr int kIdle = 83;
constexpr int kStand = 91;
constexpr int kClimbLow = 34;
constexpr int kClimbHigh = 35;
constexpr int kClimbFromWater = 36;
constexpr int kRun = 3;
constexpr int kRunArmed = 123;
constexpr int kWalk = 5;
constexpr int kWalkArmed = 164;
constexpr int kTalkVariants = 3;
//! How long after the request the scripted action starts: the player answers sooner.
constexpr std::uint32_t kActionDelayMs = 2000;
constexpr std::uint32_t kPlayerActionDelayMs = 500;
constexpr std::int64_t kActionClearDelayMs = 2000;
//! The pose layer that opcode 22 plays its standing pair on, with no blend.
constexpr int kPoseLayer = 1;

// Plays with the shared defaults: rate 1.0, layer 6 and a blend of 125 ms.
bool playUsual(Character& character, int id)
{
	return character.playAnimation(id, SScriptAnimationPlay::kRate, SScriptAnimationPlay::kLoop,
								   SScriptAnimationPlay::kLayer, SScriptAnimationPlay::kBlendMs, nullptr);
}

// Differs from playUsual in its layer, 7 instead of 6, and in letting the caller choose the rate.
bool playOnScriptLayer(Character& character, int id, float rate)
{
	return character.playAnimation(id, rate, SScriptAnimationPlay::kLoop, SScriptAnimationPlay::kScriptLayer,
								   SScriptAnimationPlay::kBlendMs, nullptr);
}
} // namespace scriptanimation

void PlayAnimation82Command::enter()
{
	using namespace scriptanimation;
	if (Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, warned))
	{
		// Nothing in this command turns collision back on; opcodes 20 and 22 do that for the
		// character they name.
		character->disableCollision();
		playUsual(*character, kLying);
	}
}

void PlayAnimation83Command::enter()
{
	using namespace scriptanimation;
	Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, warned);
	// The script does not wait for the base layer: a later pass of an AI script tries again.
	if (character == nullptr || !character->animation.isBaseLayerDone())
		return;
	// Reached only once the base layer is done, so collision stays off while the earlier animation
	// still runs.
	character->restoreCollisionFilter();
	character->turnedAway = 0;
	playUsual(*character, kIdle);
}

void PlayAnimation34to36Command::enter()
{
	using namespace scriptanimation;
	Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, warned);
	if (character == nullptr)
		return;
	character->disableCollision();
	// The special flag is tested first and wins: with both flags set the id is 36, with only
	// climbHigh it is 35, and with neither it is 34.
	int id = kClimbLow;
	if (character->climbSpecial != 0)
		id = kClimbFromWater;
	else if (character->climbHigh != 0)
		id = kClimbHigh;
	playUsual(*character, id);
}

void RestoreCollisionAndPoseCommand::enter()
{
	using namespace scriptanimation;
	Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, warned);
	if (character == nullptr)
		return;
	character->restoreCollisionFilter();
	character->climbing = 0;
	if (lumora::scene::ISceneNode* node = character->getSceneNode())
	{
		// Only the height changes: with the node at Z 100 and the box's lower edge at Z 10, the
		// node moves to Z 10 and keeps X and Y. Without a box the position is written back
		// unchanged.
		lumora::core::vector3df at = node->getPosition();
		if (const lumora::core::aabbox3df* box = character->getBoundingBox())
			at.Z = box->MinEdge.Z;
		node->setPosition(at);
	}
	// The model under the node comes back to it: whatever a scene's root motion moved is undone.
	if (lumora::scene::ISceneNode* model = character->animation.rootBone)
		model->setPosition(lumora::core::vector3df(0.0f, 0.0f, 0.0f));
	// Both plays use layer 1 with a blend time of 0, so the pose is not blended in over the usual
	// 125 ms.
	character->playAnimation(kIdle, 1.0f, 0, kPoseLayer, 0, nullptr);
	character->playAnimation(kStand, 1.0f, 0, kPoseLayer, 0, nullptr);
	// After the plays: the next gated play then starts from the pose with the default blend.
	character->animation.pendingRootReset = true;
	character->animation.pendingBlendRestore = true;
}

void PlayCinematicAnimationCommand::enter()
{
	using namespace scriptanimation;
	Character* character = scriptactor::characterNamed(script, m_field4, kOpcode, warned);
	if (character == nullptr)
		return;
	float rate = m_field3;
	// The rate comes straight from the record, so NaN or infinity is replaced before it can reach
	// the animation code.
	if (!std::isfinite(rate))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "script opcode %d: rate is not finite; played at 1.0", kOpcode);
		rate = 1.0f;
	}
	ScriptManager* manager = ScriptManager::getInstance();
	if (manager != nullptr && manager->isInCinematic())
	{
		// The previous talk animation is stopped even when field 2 is zero, so a zero there ends
		// talking. This must come before the start, or the new one would be stopped too.
		manager->stopTalkAnimation(character);
		if (m_field2 != 0)
			manager->startTalkAnimation(character, m_field1, kTalkVariants);
	}
	// Runs in and out of cinematics; the talk variant is an addition to this play, not a
	// replacement.
	playOnScriptLayer(*character, m_field1, rate);
}

void PlayAnimationPairCommand::enter()
{
	using namespace scriptanimation;
	Character* character = scriptactor::characterNamed(script, m_field3, kOpcode, warned);
	if (character == nullptr)
		return;
	// The two ids go out in record order on the same layer, the second through playAnimationById.
	playOnScriptLayer(*character, m_field1, SScriptAnimationPlay::kRate);
	character->playAnimationById(m_field2, SScriptAnimationPlay::kRate, false, SScriptAnimationPlay::kScriptLayer,
								 SScriptAnimationPlay::kBlendMs);
}

void PlayAnimationPairCommand::skip()
{
	using namespace scriptanimation;
	// A skip requests the second animation directly, leaving out the first.
	if (Character* character = scriptactor::characterNamed(script, m_field3, kOpcode, warned))
		playOnScriptLayer(*character, m_field2, SScriptAnimationPlay::kRate);
}

void LoadAnimationSetCommand::enter()
{
	Character* character = scriptactor::characterNamed(script, m_field2, kOpcode, warned);
	if (character == nullptr)
		return;
	AnimationManager* manager = AnimationManager::getInstance();
	// The manager logs a set outside its table.
	const AnimationSet* set = manager != nullptr ? manager->getSet(m_field1) : nullptr;
	if (set == nullptr)
		return;
	// The set is copied into the character's own table, and the source is only read. Every id is
	// overwritten, so no entry of an earlier set remains.
	AnimationSet& table = character->animation.table;
	for (int id = 0; id < AnimationSet::kIdCount; ++id)
		table.entries[id] = set->entries[id];
}

void PlayScriptedAnimation75Command::enter()
{
	using namespace scriptanimation;
	Character* subject = scriptactor::subjectCharacter(script, kOpcode, warned);
	if (subject == nullptr || subject->dying != 0)
		return;
	const std::uint32_t requested = static_cast<std::uint32_t>(subject->downTime);
	// With a downTime of 10000, the player's character acts from 10500 on and others from 12000.
	// Before that the command finishes without effect, and a later pass has to try again.
	const std::uint32_t delay = subject->isPlayer() ? kPlayerActionDelayMs : kActionDelayMs;
	if (lumora::os::Timer::getTime() >= requested + delay)
		subject->playScriptedAnimation75();
}

void ClearActionAfterDelayCommand::enter()
{
	using namespace scriptanimation;
	Character* subject = scriptactor::subjectCharacter(script, kOpcode, warned);
	if (subject == nullptr)
		return;
	// The sum is done in 64 bits so that adding the delay cannot wrap. An end time of 5000 is
	// cleared once the clock reads 7000 or more.
	const std::int64_t now = lumora::os::Timer::getTime();
	if (now >= static_cast<std::int64_t>(subject->recoveryEndTime) + kActionClearDelayMs)
		subject->recoveryEndTime = 0;
}

void RefreshAnimationStateCommand::enter()
{
	if (Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, warned))
		character->refreshAnimationState();
}

void PlayRunAnimationCommand::enter()
{
	using namespace scriptanimation;
	// Any nonzero field 1 selects animation 123; zero selects 3.
	if (Character* character = scriptactor::characterNamed(script, m_field2, kOpcode, warned))
		playUsual(*character, m_field1 != 0 ? kRunArmed : kRun);
}

void PlayWalkAnimationCommand::enter()
{
	using namespace scriptanimation;
	if (Character* character = scriptactor::characterNamed(script, m_field2, kOpcode, warned))
		playUsual(*character, m_field1 != 0 ? kWalkArmed : kWalk);
}

void PlayIdleAnimationCommand::enter()
{
	using namespace scriptanimation;
	Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, warned);
	// A seated character keeps its current animation, since the idle would replace the one it has
	// in the vehicle.
	if (character != nullptr && !character->isSeatedInVehicle())
		playUsual(*character, kIdle);
}

void ApplyQueuedAnimationCommand::enter()
{
	if (Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, warned))
		character->applyQueuedAnimation();
}

// Each class supplies its own opcode as the index, so a new command needs a line here to be
// created. Other entries are left as they were.
void fillAnimationCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[PlayAnimation82Command::kOpcode] = &createScriptCommand<PlayAnimation82Command>;
	table[PlayAnimation83Command::kOpcode] = &createScriptCommand<PlayAnimation83Command>;
	table[PlayAnimation34to36Command::kOpcode] = &createScriptCommand<PlayAnimation34to36Command>;
	table[RestoreCollisionAndPoseCommand::kOpcode] = &createScriptCommand<RestoreCollisionAndPoseCommand>;
	table[PlayCinematicAnimationCommand::kOpcode] = &createScriptCommand<PlayCinematicAnimationCommand>;
	table[PlayAnimationPairCommand::kOpcode] = &createScriptCommand<PlayAnimationPairCommand>;
	table[LoadAnimationSetCommand::kOpcode] = &createScriptCommand<LoadAnimationSetCommand>;
	table[PlayScriptedAnimation75Command::kOpcode] = &createScriptCommand<PlayScriptedAnimation75Command>;
	table[ClearActionAfterDelayCommand::kOpcode] = &createScriptCommand<ClearActionAfterDelayCommand>;
	table[RefreshAnimationStateCommand::kOpcode] = &createScriptCommand<RefreshAnimationStateCommand>;
	table[PlayRunAnimationCommand::kOpcode] = &createScriptCommand<PlayRunAnimationCommand>;
	table[PlayWalkAnimationCommand::kOpcode] = &createScriptCommand<PlayWalkAnimationCommand>;
	table[PlayIdleAnimationCommand::kOpcode] = &createScriptCommand<PlayIdleAnimationCommand>;
	table[ApplyQueuedAnimationCommand::kOpcode] = &createScriptCommand<ApplyQueuedAnimationCommand>;
}
