// Only one NPC at a time may attack the player: the holder of the token.

#include <gtest/gtest.h>

#include "game/ai/NpcTestSupport.h"

namespace npctest
{
namespace
{
class NpcAttackTokenTest : public NpcFixture
{
protected:
	// The player stands at the origin, so the distance along X is the distance to the player.
	// Targeting the player is what puts the NPC under the token rule.
	VoicedNpc& attacker(float distance)
	{
		VoicedNpc& npc = add(vector3df(distance, 0, 0), kGang);
		npc.target = player.get();
		return npc;
	}
	// Asking can itself move the token, so the result depends on who holds it and on the order of
	// the list.
	static int mayAttackCount(std::initializer_list<VoicedNpc*> all)
	{
		int count = 0;
		for (VoicedNpc* npc : all)
			count += npc->mayAttack() ? 1 : 0;
		return count;
	}
};

TEST_F(NpcAttackTokenTest, OnlyTheHolderMayAttackAndANearerOneTakesItAtOnce)
{
	VoicedNpc& first = attacker(800);
	VoicedNpc& second = attacker(900);
	VoicedNpc& third = attacker(1000);
	// Nobody holds the token yet, so the first to ask gets it.
	EXPECT_TRUE(first.mayAttack());
	EXPECT_FALSE(second.mayAttack());
	EXPECT_FALSE(third.mayAttack());
	EXPECT_EQ(NPC::getAttackerToken(), &first);
	EXPECT_EQ(mayAttackCount({&first, &second, &third}), 1);

	// At 200 the third is nearer than the holder at 800, and its own question moves the token.
	place(third, vector3df(200, 0, 0));
	EXPECT_TRUE(third.mayAttack());
	EXPECT_EQ(NPC::getAttackerToken(), &third);
	EXPECT_FALSE(first.mayAttack());
	EXPECT_EQ(mayAttackCount({&first, &second, &third}), 1);

	// An NPC after someone else attacks at will and leaves the token alone.
	VoicedNpc& brawler = add(vector3df(50, 0, 0), kGang);
	brawler.target = &first;
	EXPECT_TRUE(brawler.mayAttack());
	EXPECT_EQ(NPC::getAttackerToken(), &third);
}

TEST_F(NpcAttackTokenTest, ASilentHolderLosesTheTokenThreeSecondsAfterItsLastRefresh)
{
	VoicedNpc& holder = attacker(300);
	VoicedNpc& waiting = attacker(900);
	lumora::os::Timer::setTime(20000);
	ASSERT_TRUE(holder.takeAttackerToken(true));
	lumora::os::Timer::setTime(21000);
	holder.comboActive = 1;
	EXPECT_TRUE(holder.mayAttack()) << "a running combo refreshes";
	EXPECT_EQ(NPC::getAttackerTokenTime(), 21000);
	holder.comboActive = 0;
	// The last refresh was at 21000: 23999 is 2999 ms later and still in time, 24000 is exactly
	// 3000 and too late. Asking without a combo does not refresh, or the holder would keep the
	// token at 24000.
	lumora::os::Timer::setTime(23999);
	EXPECT_TRUE(holder.mayAttack());
	EXPECT_FALSE(waiting.mayAttack());
	lumora::os::Timer::setTime(24000);
	EXPECT_FALSE(holder.mayAttack());
	EXPECT_EQ(NPC::getAttackerToken(), nullptr);
	EXPECT_TRUE(waiting.mayAttack());
}

TEST_F(NpcAttackTokenTest, AHolderOutOfTheFightGivesWayToAFartherOne)
{
	const struct
	{
		const char* name;
		void (*spoil)(NPC& holder, Player& player);
	} cases[] = {
		{"knocked down", [](NPC& h, Player&) { h.downTime = 5; }},
		{"dying", [](NPC& h, Player&) { h.dying = 1; }},
		{"not shown", [](NPC& h, Player&) { h.setFlags(h.getFlags() & ~LevelObject::kFlagShown); }},
		{"dead", [](NPC& h, Player&) { h.flags |= Character::kFlagCollapsed; }},
		{"after someone else", [](NPC& h, Player&) { h.target = nullptr; }},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The previous round's farther NPC still holds the token here.
		NPC::releaseAttackerToken();
		VoicedNpc& holder = attacker(100);
		VoicedNpc& farther = attacker(1500);
		ASSERT_TRUE(holder.mayAttack());
		ASSERT_FALSE(farther.mayAttack());
		// Spoiling only changes the holder's state; the token moves when the farther NPC asks. At
		// 1500 against 100, distance alone would never give it the token.
		c.spoil(holder, *player);
		EXPECT_TRUE(farther.mayAttack());
		EXPECT_EQ(NPC::getAttackerToken(), &farther);
	}
	// A deactivated holder hands the token back.
	VoicedNpc& leaving = attacker(10);
	ASSERT_TRUE(leaving.takeAttackerToken(true));
	// Here the token goes back at once, without another NPC asking.
	leaving.onDeactivate();
	EXPECT_EQ(NPC::getAttackerToken(), nullptr);
}
} // namespace
} // namespace npctest
