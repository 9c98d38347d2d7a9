// Hit reactions through the scripted slot, the scripted death, the grab, the voice cooldowns and
// the blink phase.
#include <gtest/gtest.h>

#include "Game/Characters/Character.h"
#include "game/combat/CharacterDamageRig.h"
#include "lumora/os/Timer.h"

namespace characterdamagereactionstest
{
using characterdamagerig::Rig;
using characterdamagerig::VoicedCharacter;
using characterdamagerig::clipOf;

// Drives a character's reactions, voice lines and blink phase against two clocks that the tests
// move by hand. The stopped engine timer gives the time stamps, while animation.update() plays the
// clips, so a clip can run out with the timer standing still. A reaction is put in queuedReaction,
// started by applyQueuedAnimation() and carried on by the animation updates, which lead to the
// recovery and beyond it. The timer is global, so the teardown starts it again.
constexpr std::int32_t kStart = 50000;

class CharacterReactions : public ::testing::Test
{
protected:
	void SetUp() override
	{
		lumora::os::Timer::stopTimer();
		at(kStart);
	}
	void TearDown() override { lumora::os::Timer::startTimer(); }
	static void at(std::int32_t ms) { lumora::os::Timer::setTime(static_cast<std::uint32_t>(ms)); }
	//! Idle (83) played in, as after activation.
	VoicedCharacter& settled()
	{
		VoicedCharacter& who = rig.add();
		who.playAnimation(83, 1.0f, 0, 0, 125);
		who.animation.update(200);
		return who;
	}
	//! Frames of 100 ms until the base clip changes (at most 3 s); the clip playing then.
	static int playOut(Character& who)
	{
		// The starting clip is remembered, so the loop ends at the first change; if 3 s pass
		// without one, the same clip comes back.
		const int clip = who.animation.base.clip;
		for (int i = 0; i < 30 && who.animation.base.clip == clip; ++i)
			who.animation.update(100);
		return who.animation.base.clip;
	}

	Rig rig;
};

TEST_F(CharacterReactions, EachReactionPlaysThroughTheSlotThenItsRecoveryThenTheNeutralPose)
{
	for (int k = 0; k < 3; ++k)
	{
		SCOPED_TRACE(k);
		VoicedCharacter& who = settled();
		who.queuedReaction = k;
		who.applyQueuedAnimation();
		EXPECT_EQ(who.appliedReaction, k);
		EXPECT_EQ(who.animation.base.clip, clipOf(104 + k));
		EXPECT_EQ(who.downTime, k == 2 ? kStart : 0) << "only the heavy reaction knocks down";
		EXPECT_EQ(who.canReact, k == 2 ? 1 : 0);

		EXPECT_EQ(playOut(who), clipOf(107 + k)) << "the recovery follows";
		EXPECT_EQ(who.queuedReaction, -1);
		EXPECT_EQ(who.count(13), k == 2 ? 0 : 1) << "a groan unless knocked down";
		// Moved before the recovery is played out, so that recoveryEndTime shows the moment of its
		// end and not that of the hit.
		at(kStart + 3000);
		playOut(who);
		EXPECT_EQ(who.recoveryEndTime, kStart + 3000);
		EXPECT_EQ(who.canReact, 0);
		// Set back because the heavy reaction of the last pass expects downTime to be kStart.
		at(kStart);
	}
}

TEST_F(CharacterReactions, TheSameQueuedReactionEveryFrameRestartsNothing)
{
	VoicedCharacter& who = settled();
	who.queuedReaction = 1;
	who.applyQueuedAnimation();
	for (int frame = 0; frame < 5; ++frame)
	{
		who.animation.update(100);
		// A restart would wind the clock back; comparing it around the call catches one that the
		// clip number alone would not show.
		const int clockBefore = who.animation.clock;
		who.applyQueuedAnimation();
		EXPECT_EQ(who.animation.base.clip, clipOf(105));
		EXPECT_EQ(who.animation.clock, clockBefore) << "frame " << frame;
	}
	who.queuedReaction = 0;
	who.applyQueuedAnimation();
	EXPECT_EQ(who.animation.base.clip, clipOf(104)) << "another reaction replaces it";
	EXPECT_EQ(who.appliedReaction, 0);

	who.dying = 1;
	who.queuedReaction = 2;
	who.applyQueuedAnimation();
	EXPECT_EQ(who.appliedReaction, 0) << "nothing while dying";
}

TEST_F(CharacterReactions, AReactionOutsideTheSetOrTheTableChangesNothing)
{
	VoicedCharacter& who = settled();
	who.animation.table.entries[106] = -3;
	who.queuedReaction = 2;
	who.applyQueuedAnimation();
	EXPECT_EQ(who.downTime, 0) << "no animation, no knock-down";
	EXPECT_EQ(who.animation.base.clip, clipOf(83));
	who.queuedReaction = 7;
	who.applyQueuedAnimation();
	// Still 2: the reaction without an animation was noted as applied, and the unknown 7 did not
	// overwrite it.
	EXPECT_EQ(who.appliedReaction, 2);
	EXPECT_EQ(who.animation.base.clip, clipOf(83));
}

TEST_F(CharacterReactions, TheScriptedDeathKnocksDownForGood)
{
	VoicedCharacter& who = settled();
	who.comboStep = 2;
	who.comboActive = 1;
	who.comboHitsLeft = 3;
	// Starting below zero shows that the scripted death brings the health back above it, here from
	// -5 to 15.
	who.health = -5;
	who.startScriptedDeath();
	EXPECT_EQ(who.dying, 1);
	EXPECT_EQ(who.comboStep, -1);
	EXPECT_EQ(who.comboActive, 0);
	EXPECT_EQ(who.comboHitsLeft, 0);
	EXPECT_EQ(who.health, 15);
	EXPECT_EQ(who.animation.base.clip, clipOf(106));
	EXPECT_EQ(who.downTime, kStart);
	const int after = playOut(who);
	EXPECT_NE(after, clipOf(109)) << "no recovery while dying";
	EXPECT_EQ(who.downTime, kStart);
}

TEST_F(CharacterReactions, TheGrabPlays74Then73WithAGroan)
{
	VoicedCharacter& who = settled();
	who.playGrabbedReaction();
	EXPECT_EQ(who.animation.base.clip, clipOf(74));
	EXPECT_EQ(playOut(who), clipOf(73));
	EXPECT_EQ(who.count(13), 1);
}

TEST_F(CharacterReactions, VoicesKeepTheirCooldowns)
{
	VoicedCharacter who;
	// 1999 ms since the last voice is one short of the 2000 ms wait; at exactly 2000 the voice
	// plays and stamps lastVoiceTime.
	who.lastVoiceTime = kStart - 1999;
	EXPECT_EQ(who.playVoiceWithCooldown(5), 0);
	EXPECT_TRUE(who.voices.empty());
	who.lastVoiceTime = kStart - 2000;
	EXPECT_EQ(who.playVoice11WithCooldown(), 1);
	EXPECT_EQ(who.lastVoiceTime, kStart);
	at(kStart + 2000);
	EXPECT_EQ(who.playVoice2WithCooldown(), 1);
	EXPECT_EQ(who.voices, (std::vector<int>{11, 2}));

	// The ambient line waits for 10 s since the last one and 2 s since any.
	who.voices.clear();
	who.lastTauntTime = kStart - 8000;
	who.playAmbientVoice();
	EXPECT_TRUE(who.voices.empty()) << "only 2000 ms since the last voice";
	at(kStart + 4000);
	who.playAmbientVoice();
	EXPECT_EQ(who.voices, std::vector<int>{6});
	EXPECT_EQ(who.lastTauntTime, kStart + 4000);
	// This is 9999 ms after the line at kStart + 4000, so the 10 s wait still has 1 ms to go.
	at(kStart + 13999);
	who.playAmbientVoice();
	EXPECT_EQ(who.voices.size(), 1u);
}

TEST_F(CharacterReactions, TheFlashPhaseIsOnInTheSecondHalfOfEach300Ms)
{
	VoicedCharacter who;
	who.flashPhaseStart = kStart;
	struct SCase
	{
		int offset;
		bool on;
	};
	// The order matters, since the calls share one period start. 300 still belongs to the first
	// period; 301 opens a new one at kStart + 301, so 450 is 149 ms into it (off) and 451 is 150
	// ms (on).
	for (const SCase c : {SCase{149, false}, SCase{150, true}, SCase{300, true}, SCase{301, false}, SCase{450, false},
						  SCase{451, true}})
	{
		at(kStart + c.offset);
		EXPECT_EQ(who.isFlashPhaseOn(), c.on) << c.offset;
	}
	EXPECT_EQ(who.flashPhaseStart, kStart + 301) << "the call past the period started a new one";
}

} // namespace characterdamagereactionstest
