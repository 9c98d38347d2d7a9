// The melee strike that hurts whatever stands in a cone before the striker.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Game/Characters/Character.h"
#include "Game/Characters/FactionsManager.h"
#include "game/weapons/ProjectileWorld.h"

namespace characterdamageradiustest
{
using lumora::core::vector3df;

// Swings one melee strike from a fixed point towards +x and checks which bodies around it lose
// health, get provoked or queue a reaction. The fixture places the striker, victim() adds targets
// at offsets from it, and strike() calls damageInRadius() with the shared radius and damage, so
// targets must be added before the strike. Faction relations live in a singleton, which is why the
// teardown sets the changed ones back.
constexpr float kRadius = 200.0f;
constexpr std::int32_t kDamage = 40;
const vector3df kStriker(0.0f, -500.0f, 0.0f);
const vector3df kEast(1.0f, 0.0f, 0.0f);

class CharacterDamageRadius : public ProjectileWorld
{
protected:
	void SetUp() override
	{
		ProjectileWorld::SetUp();
		striker.setCategory(8);
		striker.faction = 2;
		striker.comboStep = 1;
		bodyFor(striker, kStriker);
	}
	void TearDown() override
	{
		FactionsManager::getInstance()->setRelation(2, 3, 0);
		FactionsManager::getInstance()->setRelation(3, 2, 0);
		ProjectileWorld::TearDown();
	}
	//! A damageable character of faction 5 at the point off the striker.
	Character& victim(const vector3df& offset, int faction = 5)
	{
		// Held by pointer, so a reference handed out earlier stays valid when the vector grows.
		victims.push_back(std::make_unique<Character>());
		Character& who = *victims.back();
		who.setCategory(8);
		who.faction = faction;
		// Without this flag a character of category 8 loses no health, so the strike would seem to
		// miss.
		who.setFlags(static_cast<std::uint16_t>(who.getFlags() | LevelObject::kFlagDamageable));
		bodyFor(who, kStriker + offset);
		return who;
	}
	void strike(float cone = 30.0f)
	{
		striker.damageInRadius(&striker, &kStriker, &kEast, kRadius, cone, kDamage);
	}

	Character striker;
	std::vector<std::unique_ptr<Character>> victims;
};

TEST_F(CharacterDamageRadius, DamageFallsOffToNothingAtTheRadiusAndTheConeEdgeIsOutside)
{
	// The cone angle counts to either side of the direction: with 30 given, 30 degrees off is out
	// and 0.9 of it, 27 degrees, is in.
	const double edge = 30.0 * 3.14159265358979323846 / 180.0;
	struct SCase
	{
		vector3df offset;
		int health;
		bool provoked;
		const char* what;
	};
	// The loss is 40 * (1 - distance / 200): at 50 that is 30, at 100 it is 20, at 200 nothing.
	const SCase cases[] = {
		{vector3df(50, 0, 0), 70, true, "a quarter out: 30 of 40"},
		{vector3df(100, 0, 0), 80, true, "half way"},
		{vector3df(kRadius, 0, 0), 100, true, "at the radius: nothing, yet provoked"},
		{vector3df(static_cast<float>(100 * std::cos(edge)), static_cast<float>(100 * std::sin(edge)), 0), 100, false,
		 "exactly 30 degrees off"},
		{vector3df(static_cast<float>(100 * std::cos(edge * 0.9)), static_cast<float>(100 * std::sin(edge * 0.9)), 0),
		 80, true, "just inside the cone"},
		{vector3df(-50, 0, 0), 100, false, "behind"},
	};
	// Victims are added in table order, since the checks below pair victims[i] with cases[i].
	for (const SCase& c : cases)
		victim(c.offset);
	strike();
	for (size_t i = 0; i < victims.size(); ++i)
	{
		SCOPED_TRACE(cases[i].what);
		const Character& who = *victims[i];
		EXPECT_EQ(who.health, cases[i].health);
		EXPECT_EQ(who.provoked, cases[i].provoked ? 1 : 0);
		EXPECT_EQ(who.queuedReaction, cases[i].provoked ? 1 : -1) << "the striker's combo step is queued";
	}
	EXPECT_EQ(striker.health, 100) << "the striker is skipped";
}

TEST_F(CharacterDamageRadius, AlliesAreSparedAndACharacterAlreadyDownOnlyTakesTheDamage)
{
	FactionsManager::getInstance()->setRelation(2, 3, 100);
	FactionsManager::getInstance()->setRelation(3, 2, 100);
	Character& ally = victim(vector3df(100, 0, 0), 3);
	// At (100, 10) the distance is about 100.5, so the loss is no round number and the check below
	// asks just for less than 100.
	Character& down = victim(vector3df(100, 10, 0));
	down.downTime = 777;
	BlastProbe& crate = probe(kStriker + vector3df(100, -10, 0));
	strike();
	EXPECT_EQ(ally.health, 100);
	EXPECT_EQ(ally.provoked, 0);
	EXPECT_LT(down.health, 100);
	EXPECT_EQ(down.provoked, 1) << "the melee kind provokes";
	EXPECT_EQ(down.queuedReaction, -1) << "no reaction is queued for one already down";
	ASSERT_EQ(crate.hits.size(), 1u) << "an object that is no character takes its share too";
	EXPECT_EQ(crate.hits[0].kind, 1);
	EXPECT_EQ(crate.hits[0].source, &striker);
}

TEST_F(CharacterDamageRadius, BadStrikesHurtNobody)
{
	Character& who = victim(vector3df(50, 0, 0));
	const float nan = std::nanf("");
	// The victim stands 50 straight ahead, where a valid strike takes 30; full health at the end
	// shows that none of the four calls reached it.
	striker.damageInRadius(&striker, &kStriker, &kEast, 0.0f, 30.0f, kDamage);
	striker.damageInRadius(&striker, &kStriker, &kEast, nan, 30.0f, kDamage);
	striker.damageInRadius(&striker, nullptr, &kEast, kRadius, 30.0f, kDamage);
	const vector3df bad(nan, 0.0f, 0.0f);
	striker.damageInRadius(&striker, &bad, &kEast, kRadius, 30.0f, kDamage);
	EXPECT_EQ(who.health, 100);
}

} // namespace characterdamageradiustest
