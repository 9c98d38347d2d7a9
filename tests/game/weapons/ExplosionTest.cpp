/*
 * Checks the damage, fire and camera shake of Explosion. The blast tests place bodies at known
 * distances, call applyBlast and read the hits that the targets noted or their burning field. The
 * expected share is damage x (reach - distance) / reach, cut to a whole number, where the reach is
 * the radius, or three radii for fire. The shake test needs no world, but it works on static state
 * and so clears the pool before and after.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Game/Characters/Character.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/Vehicles/Car.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Weapon/Explosion.h"
#include "Game/Weapon/WeaponEvents.h"
#include "ProjectileWorld.h"
#include "fixtures/LogCapture.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace
{
using lumora::core::vector3df;

class ExplosionBlast : public ProjectileWorld
{
};

//! A character on screen (only a shown model catches fire) that notes the damage it is dealt,
//! then takes it as any character does.
class BlastVictim : public Character
{
public:
	BlastVictim()
	{
		auto* model = new lumora::scene::CEmptySceneNode();
		setSceneNode(model);
		model->drop();
	}
	// Notes the share before the base class acts on it, so hits shows what the blast dealt
	// whatever the character then makes of it.
	int applyDamage(int amount, int kind, LevelObject* source) override
	{
		hits.emplace_back(amount, kind);
		return Character::applyDamage(amount, kind, source);
	}
	std::vector<std::pair<int, int>> hits;
};

TEST_F(ExplosionBlast, DamageFallsWithDistanceFromTheSourceToNothingAtTheRadius)
{
	BlastProbe source;
	source.setPosition(vector3df(0, -500, 0));
	struct SCase
	{
		vector3df at;
		int damage;
		const char* what;
	};
	// With damage 80 and radius 400, a distance of 100 gives 80 x 300 / 400 = 60. At 399 the share
	// is 0.2, which is cut to 0. The last point is 390 away on both x and y, so it lies inside the
	// box but about 552 from the source, beyond the radius.
	const SCase cases[] = {
		{vector3df(0, -500, 0), 80, "at the source"},
		{vector3df(100, -500, 0), 60, "a quarter out"},
		{vector3df(0, -300, 0), 40, "half way"},
		{vector3df(0, -500, 300), 20, "above it"},
		{vector3df(-399, -500, 0), 0, "just inside"},
		{vector3df(400, -500, 0), 0, "at the radius"},
		{vector3df(390, -110, 0), 0, "a corner of the box"},
	};
	for (const SCase c : cases)
	{
		BlastProbe& target = probe(c.at);
		target.hits.clear();
		Explosion::applyBlast(&source, &source, vector3df(0, -500, 0), 400.0f, 80, false);
		// A share of 0 still arrives as a call, so a target out of range is told by its amount and
		// not by a missing hit.
		ASSERT_EQ(target.hits.size(), 1u) << c.what << ": the box query finds it";
		EXPECT_EQ(target.hits[0].amount, c.damage) << c.what;
		EXPECT_EQ(target.hits[0].kind, 3) << c.what;
		EXPECT_EQ(target.hits[0].source, &source) << c.what;
	}
}

TEST_F(ExplosionBlast, TheSourceIsSkippedAndAnObjectOfTwoShapesTakesOneShare)
{
	BlastProbe& source = probe(vector3df(0, -500, 0));
	BlastProbe& target = probe(vector3df(100, -500, 0));
	// The second body at the same place would bring a second hit if shares were counted by body.
	// The one share is 100 x 300 / 400 = 75.
	bodyFor(target, vector3df(100, -500, 0));
	Explosion::applyBlast(&source, nullptr, source.getPosition(), 400.0f, 100, false);
	EXPECT_TRUE(source.hits.empty());
	ASSERT_EQ(target.hits.size(), 1u);
	EXPECT_EQ(target.hits[0].amount, 75);
}

TEST_F(ExplosionBlast, AFireBlastReachesThreeRadiiQuarteredForVehicles)
{
	BlastVictim victim;
	victim.setCategory(1);
	victim.faction = 3;
	bodyFor(victim, vector3df(600, -500, 0));
	Car car;
	car.setCategory(3);
	bodyFor(car, vector3df(-600, -500, 0));
	BlastProbe source;
	source.setPosition(vector3df(0, -500, 0));
	// The last argument makes this a fire blast: the damage comes as kind 4 instead of 3, and a
	// radius of 400 reaches 1200, so both targets 600 away are caught.
	Explosion::applyBlast(&source, nullptr, source.getPosition(), 400.0f, 100, true);
	EXPECT_EQ(victim.hits, (std::vector<std::pair<int, int>>{{50, 4}})) << "100 x (1200 - 600) / 1200";
	EXPECT_EQ(car.burning, 1) << "the fire blast sets the vehicle burning";
	EXPECT_EQ(victim.burning, 0) << "no attacker to be hostile";
	// A vehicle's share goes through the level object's damage: 12 (12.5 cut).
	BlastProbe& van = probe(vector3df(0, 100, 0), 4);
	// The van is 600 from the source, so its share is 100 x 600 / 1200 = 50, quartered to 12.5.
	// This blast covers the victim and the car again, which is why they are checked before it.
	Explosion::applyBlast(&source, nullptr, source.getPosition(), 400.0f, 100, true);
	ASSERT_EQ(van.hits.size(), 1u);
	EXPECT_EQ(van.hits[0].amount, 12);
	EXPECT_EQ(van.hits[0].kind, 4);
}

TEST_F(ExplosionBlast, FireSetsCharactersBurningByCategoryAndFaction)
{
	FactionsManager::getInstance();
	struct SCase
	{
		int victimCategory, victimFaction;
		int attackerCategory, attackerFaction;
		bool attackerIsCharacter;
		bool burns;
		const char* what;
	};
	const SCase cases[] = {
		{11, 0, 11, 0, true, true, "the player's own molotov"},
		{1, 2, 1, 2, true, false, "an ally's"},
		{1, 2, 1, 5, true, true, "a foe's"},
		{1, 2, 1, 5, false, false, "no character threw it"},
	};
	for (const SCase c : cases)
	{
		calls.clear();
		BlastVictim victim;
		victim.setName("victim");
		victim.setCategory(c.victimCategory);
		victim.faction = c.victimFaction;
		bodyFor(victim, vector3df(100, -500, 0));
		Character thrower;
		thrower.setCategory(c.attackerCategory);
		thrower.faction = c.attackerFaction;
		BlastProbe other;
		other.setCategory(c.attackerCategory);
		LevelObject* attacker = c.attackerIsCharacter ? static_cast<LevelObject*>(&thrower) : &other;
		// In this row the victim is its own attacker, so neither thrower nor other takes part.
		if (c.victimCategory == 11)
			attacker = &victim;
		BlastProbe source;
		source.setPosition(vector3df(0, -500, 0));
		Explosion::applyBlast(&source, attacker, source.getPosition(), 400.0f, 100, true);
		EXPECT_EQ(victim.burning, c.burns ? 1 : 0) << c.what;
		// The victim's body goes with it.
		victim.burning = 1;
		// The -1 is a mark that a second ignition would show by changing. burning is forced to 1
		// so that the rows where nothing caught fire are tested here too.
		victim.burnStart = -1;
		Explosion::applyBlast(&source, attacker, source.getPosition(), 400.0f, 100, true);
		EXPECT_EQ(victim.burnStart, -1) << c.what << ": one already burning is left";
		// The victim is local to this pass, so its body has to go first; the next blast could
		// otherwise meet a body whose object is gone.
		dropLastBody();
	}
}

TEST_F(ExplosionBlast, BadBlastsAreRefusedWithoutDamage)
{
	BlastProbe& target = probe(vector3df(0, -500, 0));
	LogCapture log;
	// The three refused inputs are a NaN radius, a NaN centre and a zero radius. NaN compares
	// false with every number, so a check for radius <= 0 alone would let it through, and a zero
	// radius would divide by zero in the falloff.
	Explosion::applyBlast(nullptr, nullptr, vector3df(0, -500, 0), std::nanf(""), 100, false);
	Explosion::applyBlast(nullptr, nullptr, vector3df(0, std::nanf(""), 0), 400.0f, 100, false);
	Explosion::applyBlast(nullptr, nullptr, vector3df(0, -500, 0), 0.0f, 100, false);
	EXPECT_TRUE(target.hits.empty());
	EXPECT_TRUE(log.contains("applyBlast"));
	// The largest damage a record can hold stays a whole number in range.
	Explosion::applyBlast(nullptr, nullptr, vector3df(0, -500, 0), 400.0f, 2147483647, false);
	ASSERT_EQ(target.hits.size(), 1u);
	// As a float, 2147483647 rounds up to 2147483648, which no int can hold. The expected value is
	// the largest float below that.
	EXPECT_EQ(target.hits[0].amount, 2147483520);
	Explosion::spawn(7, vector3df(0, 0, 0));
	EXPECT_TRUE(log.contains("no effect kind 7"));
	EXPECT_TRUE(WeaponEvents::takeExplosions().empty());
}

TEST(ExplosionShake, TheShakeFadesFromAHundredToNothingOverASecond)
{
	Explosion::clearPool();
	EXPECT_EQ(Explosion::getShakeOffset(16), vector3df(0, 0, 0)) << "no explosion yet";
	Explosion::spawn(0, vector3df(0, 0, 0));
	// The amount falls by the milliseconds passed to getShakeOffset, and each axis stays within a
	// tenth of it: 1000 allows 100, and 500 allows 50.
	EXPECT_EQ(Explosion::getShakeAmount(), 1000.0f);
	// Over many draws the first frame reaches near 100 somewhere, the half-second mark stays within 50.
	float largest = 0.0f;
	for (int draw = 0; draw < 200; ++draw)
	{
		Explosion::spawn(0, vector3df(0, 0, 0));
		// Passing 0 draws an offset without using up time, so the full 1000 still applies; the
		// next call takes 500 off.
		const vector3df early = Explosion::getShakeOffset(0);
		largest = std::fmax(largest, std::fmax(std::fabs(early.X), std::fmax(std::fabs(early.Y), std::fabs(early.Z))));
		ASSERT_LE(std::fabs(early.X), 100.0f);
		const vector3df half = Explosion::getShakeOffset(500);
		ASSERT_LE(std::fabs(half.X), 50.0f);
		ASSERT_LE(std::fabs(half.Y), 50.0f);
		ASSERT_LE(std::fabs(half.Z), 50.0f);
	}
	// The draws vary, so only bounds are tested. One of the 600 values from 200 draws on three
	// axes has to pass 80.
	EXPECT_GT(largest, 80.0f);
	// The last draw in the loop had already used 500 of its 1000, so this call uses up the rest.
	EXPECT_EQ(Explosion::getShakeOffset(500), vector3df(0, 0, 0)) << "1000 ms after the last explosion";
	EXPECT_EQ(Explosion::getShakeAmount(), 0.0f);
	Explosion::spawn(0, vector3df(0, 0, 0));
	EXPECT_EQ(Explosion::getShakeOffset(1000), vector3df(0, 0, 0));
	Explosion::clearPool();
	WeaponEvents::takeExplosions();
}
} // namespace
