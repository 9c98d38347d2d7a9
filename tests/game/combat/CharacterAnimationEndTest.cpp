// What a character does when a clip without an end handler of its own finishes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Game/Characters/Character.h"
#include "Game/Weapon/Weapon.h"
#include "fixtures/LogCapture.h"
#include "lumora/os/Timer.h"

namespace characteranimationendtest
{
using lumora::core::vector3df;

// A nonzero clock reading, so a down time or attack time stamped from it stands apart from the 0
// that other cases expect.
constexpr std::int32_t kNow = 40000;

//! A damageable character that writes down how it was told to die.
class DyingCharacter : public Character
{
public:
	// The damageable flag is OR-ed onto whatever the base constructor set. The cast is needed
	// because the OR yields an int while the setter gets 16 bits.
	DyingCharacter()
	{
		setCategory(8);
		setFlags(static_cast<std::uint16_t>(getFlags() | kFlagDamageable));
	}
	// The base is not called, so a death is only recorded and the fields can still be checked as
	// the handler left them.
	void die(bool animated, bool dropLoot) override { deaths.push_back({animated, dropLoot}); }
	// Unlike die(), this records and then forwards, so the health really drops and the fatal
	// landing can be checked down to 0.
	int applyDamage(int amount, int kind, LevelObject* source) override
	{
		hits.emplace_back(amount, kind);
		return Character::applyDamage(amount, kind, source);
	}
	std::vector<std::pair<bool, bool>> deaths;
	std::vector<std::pair<int, int>> hits;
};

class CharacterAnimationEnd : public ::testing::Test
{
protected:
	// With the timer stopped the clock stays at kNow, which lets the tests compare stamps for
	// equality. The timer is global, so TearDown must start it again for the tests that follow.
	void SetUp() override
	{
		lumora::os::Timer::stopTimer();
		lumora::os::Timer::setTime(kNow);
	}
	void TearDown() override { lumora::os::Timer::startTimer(); }
	// Calls the end handler directly, with no clip played. Cases decided by the id alone leave the
	// description at -1; the scripted action is recognised by its description and passes one.
	static bool finish(Character& who, int id, std::int32_t description = -1)
	{
		AnimationRequest request;
		request.animationId = id;
		request.descriptionIndex = description;
		return who.onAnimationFinished(request);
	}
};

TEST_F(CharacterAnimationEnd, EachIdChangesWhatItsRowSays)
{
	using Setup = std::function<void(DyingCharacter&)>;
	using Check = std::function<void(const DyingCharacter&)>;
	struct SCase
	{
		int id;
		Setup setup;
		Check check;
		const char* what;
	};
	const auto none = [](DyingCharacter&) {};
	// Setups put in values that differ from the expected ones where a reset must show, or odd ones
	// where nothing may change: id 30 has to leave a down time of 777 alone, while id 26 on a new
	// character stamps kNow.
	const SCase cases[] = {
		{26, none, [](const DyingCharacter& c) { EXPECT_EQ(c.downTime, kNow); EXPECT_EQ(c.canReact, 1); },
		 "a knock-down starts the down time"},
		{30, [](DyingCharacter& c) { c.downTime = 777; c.knockDirection = 2; },
		 [](const DyingCharacter& c) { EXPECT_EQ(c.downTime, 777); EXPECT_EQ(c.canReact, 0); EXPECT_EQ(c.knockDirection, 0); },
		 "a running down time is kept"},
		{35, [](DyingCharacter& c) { c.climbHigh = c.climbLow = c.climbSpecial = 1; },
		 [](const DyingCharacter& c) { EXPECT_EQ(c.climbHigh + c.climbLow + c.climbSpecial, 0); EXPECT_EQ(c.climbDone, 1); },
		 "a climb is done"},
		{37, [](DyingCharacter& c) { c.wasWounded = 1; c.canReact = 1; },
		 [](const DyingCharacter& c) { EXPECT_EQ(c.wasWounded, 0); EXPECT_EQ(c.canReact, 0); }, "wound healed"},
		{72, [](DyingCharacter& c) { c.flags = Character::kFlagFallenForward; },
		 [](const DyingCharacter& c) { EXPECT_EQ(c.flags, Character::kFlagCollapsed); }, "the collapse lies down"},
		{89, [](DyingCharacter& c) { c.flags = Character::kFlagFallenForward; },
		 [](const DyingCharacter& c) { EXPECT_EQ(c.flags, Character::kFlagCollapsed); }, "a fall forward lies down"},
		{74, none, [](const DyingCharacter& c) { EXPECT_EQ(c.flags, 0u); }, "74 without 0x2000 changes nothing"},
		{92, none, [](const DyingCharacter& c) { EXPECT_EQ(c.verticalState, 2); EXPECT_EQ(c.landing, 1); },
		 "a jump falls"},
		{96, [](DyingCharacter& c) { c.verticalState = 4; },
		 [](const DyingCharacter& c) { EXPECT_EQ(c.verticalState, 0); }, "a landing ends"},
		{121, [](DyingCharacter& c) { c.reloadPending = 1; c.comboFinished = 1; c.lastAttackTime = 5; },
		 [](const DyingCharacter& c) { EXPECT_EQ(c.reloadPending, 1); EXPECT_EQ(c.comboFinished, 1); EXPECT_EQ(c.lastAttackTime, 5); },
		 "a reload without a weapon changes nothing"},
		{133, [](DyingCharacter& c) { c.flags = Character::kFlagLongFall; },
		 [](const DyingCharacter& c) { EXPECT_EQ(c.flags, 0u); }, "a long fall's swim"},
		{147, [](DyingCharacter& c) { c.setPosition(vector3df(0, 0, 299)); c.flags = Character::kFlagBailingOut; c.seated = 1; },
		 [](const DyingCharacter& c) {
			 // 299 is the last whole height that still counts as landing: the vertical state ends
			 // at 0, the bail-out flag and the seat are cleared, and the down time starts.
			 EXPECT_EQ(c.verticalState, 0);
			 EXPECT_EQ(c.flags, 0u);
			 EXPECT_EQ(c.seated, 0);
			 EXPECT_EQ(c.downTime, kNow);
		 },
		 "off a seat 299 above the ground: lands"},
		{147, [](DyingCharacter& c) { c.setPosition(vector3df(0, 0, 300)); c.seated = 1; },
		 [](const DyingCharacter& c) {
			 // One unit higher takes the other branch: the character is falling (2), carries the
			 // long-fall flag that the row for 133 clears, and gets no down time.
			 EXPECT_EQ(c.verticalState, 2);
			 EXPECT_EQ(c.flags, Character::kFlagLongFall);
			 EXPECT_EQ(c.seated, 0);
			 EXPECT_EQ(c.downTime, 0);
		 },
		 "300 above: a long fall"},
		{147, [](DyingCharacter& c) { c.flags = Character::kFlagBailOutSetA; c.downTime = 9; c.canReact = 1; },
		 [](const DyingCharacter& c) {
			 // No height is set here, so the set A flag alone leads to the fall. It is used up
			 // without leaving the long-fall flag, and the preset 9 and 1 are both cleared.
			 EXPECT_EQ(c.verticalState, 2);
			 EXPECT_EQ(c.flags, 0u);
			 EXPECT_EQ(c.downTime, 0);
			 EXPECT_EQ(c.canReact, 0);
		 },
		 "bailing out of set A falls"},
		{148, none, [](const DyingCharacter& c) { EXPECT_EQ(c.seated, 1); }, "seated"},
		{151, [](DyingCharacter& c) { c.seated = 1; }, [](const DyingCharacter& c) { EXPECT_EQ(c.seated, 0); }, "up"},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		// A new character for each row keeps one row's leftovers out of the next.
		DyingCharacter who;
		c.setup(who);
		EXPECT_FALSE(finish(who, c.id));
		c.check(who);
		EXPECT_TRUE(who.deaths.empty());
	}
}

TEST_F(CharacterAnimationEnd, AReloadRefillsTheClipAndClearsTheAttackState)
{
	DyingCharacter who;
	Weapon pistol;
	pistol.setType(3);
	pistol.setClipSize(6);
	// Starting from an empty clip, the 6 rounds checked below can only come from the reload, which
	// takes the count from the clip size.
	pistol.setRoundsInClip(0);
	who.weapon = &pistol;
	who.reloadPending = 1;
	who.comboFinished = 1;
	finish(who, 121);
	EXPECT_EQ(pistol.getRoundsInClip(), 6);
	EXPECT_EQ(who.reloadPending, 0);
	EXPECT_EQ(who.comboFinished, 0);
	EXPECT_EQ(who.lastAttackTime, kNow);
	// The pistol is declared after the character and so destroyed before it; the pointer must not
	// outlive it.
	who.weapon = nullptr;
}

TEST_F(CharacterAnimationEnd, TheFatalLandingAppliesTheMaximumHealthAsInstantDeathAndDies)
{
	DyingCharacter who;
	// Differs from the starting health of 100, so the recorded 130 shows that the maximum is dealt
	// and not the current health.
	who.maxHealth = 130;
	who.verticalState = 5;
	finish(who, 94);
	EXPECT_EQ(who.hits, (std::vector<std::pair<int, int>>{{130, 6}}));
	EXPECT_EQ(who.health, 0);
	ASSERT_EQ(who.deaths.size(), 1u);
	// Not animated, but with loot dropped.
	EXPECT_EQ(who.deaths[0], std::make_pair(false, true));
	EXPECT_EQ(who.verticalState, 0) << "then as a landing";
}

TEST_F(CharacterAnimationEnd, TheEndOfTheScriptedActionHandsTheCharacterBack)
{
	DyingCharacter who;
	// The handler compares the request's description with entry 75 of the character's own table.
	// Id 60 is the same in both calls below: description 11 leaves everything alone, 12 matches
	// and resets.
	who.animation.table.entries[75] = 12;
	who.downTime = 3;
	who.scriptedActionFlag = 1;
	who.canReact = 1;
	who.queuedReaction = 2;
	who.lastAttackTime = 8;
	who.reloadPending = 1;
	finish(who, 60, 11);
	EXPECT_EQ(who.downTime, 3) << "another entry is not the scripted action";
	finish(who, 60, 12);
	EXPECT_EQ(who.downTime, 0);
	EXPECT_EQ(who.scriptedActionFlag, 0);
	EXPECT_EQ(who.canReact, 0);
	// The empty value of the queue is -1, not 0.
	EXPECT_EQ(who.queuedReaction, -1);
	// Back to 0, whereas a reload stamps the current time here.
	EXPECT_EQ(who.lastAttackTime, 0);
	EXPECT_EQ(who.reloadPending, 0);
}

TEST_F(CharacterAnimationEnd, UnknownIdsChangeNothingAndAreLogged)
{
	// One id is negative, so the lookup must cope with values below its range as well as above it.
	for (int id : {171, 5000, -7})
	{
		SCOPED_TRACE(id);
		DyingCharacter who;
		who.downTime = 0;
		// Made anew for each id, so every unknown id has to log exactly one warning of its own.
		LogCapture log(lumora::ELL_WARNING);
		EXPECT_FALSE(finish(who, id));
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u);
		EXPECT_EQ(who.downTime, 0);
		EXPECT_EQ(who.flags, 0u);
		EXPECT_EQ(who.health, 100);
	}
}

} // namespace characteranimationendtest
