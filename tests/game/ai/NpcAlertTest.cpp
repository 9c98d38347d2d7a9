// An attacked NPC's alert: allies near enough take over its target.

#include <gtest/gtest.h>

#include "Game/Vehicles/Car.h"
#include "game/ai/NpcTestSupport.h"

namespace npctest
{
namespace
{
TEST_F(NpcFixture, AlliesNearEnoughTakeOverTheAttackedOnesTarget)
{
	Car car;
	car.setMetatype(kCarMetatype);
	car.setCategory(3);
	// On foot the alert reaches 1000 but not 1500, and in a vehicle 1500 but not 2100. The neutral
	// and the enemy stand at 900, within reach, so only their faction keeps them out.
	const struct
	{
		const char* name;
		float distance;
		int faction;
		bool seated;
		bool joins;
	} cases[] = {
		{"an ally 900 away on foot", 900, kPolice, false, true},
		{"an ally 1000 away on foot", 1000, kCivilians, false, true},
		{"an ally 1500 away on foot", 1500, kCivilians, false, false},
		{"an ally 1500 away in a vehicle", 1500, kCivilians, true, true},
		{"an ally 2100 away in a vehicle", 2100, kCivilians, true, false},
		{"a neutral 900 away", 900, 4, false, false},
		{"an enemy 900 away", 900, kGang, false, false},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		VoicedNpc& thug = add(vector3df(-500, 0, 0), kGang);
		VoicedNpc& attacked = add(vector3df(0, 0, 0), kCivilians);
		VoicedNpc& listener = add(vector3df(c.distance, 0, 0), c.faction);
		if (c.seated)
		{
			// The car is put where its passenger is, so the distance is the same whichever of the
			// two it is measured from.
			car.setPosition(listener.getPosition());
			listener.vehicle = &car;
			listener.flags |= Character::kPassengerFlag;
		}
		attacked.applyDamage(5, 0, &thug);
		EXPECT_EQ(attacked.target, &thug);
		EXPECT_EQ(listener.provoked != 0, c.joins);
		EXPECT_EQ(listener.target, c.joins ? &thug : nullptr);
		EXPECT_EQ(thug.provoked, 0) << "the attacker is no ally";
		// The car is local to this test while the NPC comes from the fixture, so the pointer is
		// dropped before the car is destroyed.
		listener.vehicle = nullptr;
		listener.flags = 0;
	}
}

TEST_F(NpcFixture, AProvokedOrUnseenAllyKeepsWhatItHas)
{
	VoicedNpc& thug = add(vector3df(-500, 0, 0), kGang);
	VoicedNpc& rival = add(vector3df(-800, 0, 0), kGang);
	VoicedNpc& attacked = add(vector3df(0, 0, 0), kCivilians);
	// All four bystanders are allies within 600, well inside the reach on foot, so distance cannot
	// be what keeps them out.
	VoicedNpc& busy = add(vector3df(300, 0, 0), kCivilians);
	VoicedNpc& hidden = add(vector3df(400, 0, 0), kCivilians);
	VoicedNpc& away = add(vector3df(500, 0, 0), kCivilians);
	VoicedNpc& asleep = add(vector3df(600, 0, 0), kCivilians);
	busy.provoked = 1;
	busy.target = &rival;
	hidden.getSceneNode()->setVisible(false);
	away.setFlags(0);
	asleep.onDeactivate();
	// Deactivation alone would not tell a missing listener from a hidden NPC. Putting the flags
	// back leaves the lost listening as the only difference.
	asleep.setFlags(LevelObject::kFlagEnabled | LevelObject::kFlagShown); // shown, yet no longer listening
	// Settles what the dispatcher still has pending before the hit is dealt.
	EventDispatcher::getInstance()->flushPending();

	attacked.applyDamage(5, 0, &thug);
	EXPECT_EQ(busy.target, &rival);
	EXPECT_EQ(hidden.target, nullptr);
	EXPECT_EQ(hidden.provoked, 0);
	EXPECT_EQ(away.target, nullptr);
	EXPECT_EQ(asleep.target, nullptr) << "a deactivated NPC no longer listens";

	// A hit without a source names no target and alerts nobody.
	VoicedNpc& quiet = add(vector3df(0, 100, 0), kCivilians);
	// An ally only 100 away, which would have joined had the hit named a source.
	VoicedNpc& near = add(vector3df(0, 200, 0), kCivilians);
	quiet.applyDamage(5, 0, nullptr);
	EXPECT_EQ(near.provoked, 0);
}
} // namespace
} // namespace npctest
