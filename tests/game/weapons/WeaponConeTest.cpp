// The flame cone: who it burns and how much.
#include <gtest/gtest.h>

#include <memory>

#include "Game/Vehicles/Car.h"
#include "game/weapons/WeaponTestWorld.h"

namespace weaponconetest
{
using lumora::core::vector3df;
using weapontest::gun;

class WeaponCone : public weapontest::WeaponWorld
{
};

// The burn falls off linearly with distance: 100 x (1 - 10/1000) = 99 and 100 x (1 - 500/1000) =
// 50. At the range edge the target is still hit, with an amount of 0, which differs from the empty
// lists of the spared ones.
TEST_F(WeaponCone, TheConeSparesAlliesAndFadesToTheRangeEdge)
{
	struct SCase
	{
		const char* what;
		vector3df at;
		int faction;
		bool enabled;
		std::vector<int> damage; //!< the amounts taken, kind 4 each
	};
	// Range 1000, half-angle 30 degrees, 100 damage, from the origin along +X.
	const SCase cases[] = {
		{"an enemy just ahead takes nearly all", {10, 0, 0}, 2, true, {99}},
		{"half way takes half", {500, 0, 0}, 2, true, {50}},
		{"at the range edge nothing", {1000, 0, 0}, 2, true, {0}},
		{"an ally is spared", {300, 0, 0}, 1, true, {}},
		{"one at the holder's position has no direction", {0, 0, 0}, 2, true, {}},
		{"outside the angle", {300, 300, 0}, 2, true, {}},
		{"behind", {-300, 0, 0}, 2, true, {}},
		{"not enabled", {200, 20, 0}, 2, false, {}},
	};
	// Matches the ally's faction in the table; the other rows use 2.
	holder.faction = 1;
	std::vector<std::unique_ptr<weapontest::TargetCharacter>> targets;
	for (const SCase& c : cases)
	{
		auto target = std::make_unique<weapontest::TargetCharacter>();
		target->setCategory(8);
		target->faction = c.faction;
		target->setEnabled(c.enabled);
		box(c.at, 5, target.get());
		targets.push_back(std::move(target));
	}
	weapontest::Target crate;
	crate.setEnabled(true);
	box(vector3df(200, -20, 0), 5, &crate);
	Car car;
	car.setCategory(3);
	car.setEnabled(true);
	box(vector3df(400, 30, 0), 20, &car);

	Weapon* w = held(gun(10));
	w->coneAttack(&holder, vector3df(0, 0, 0), vector3df(1, 0, 0), 1000.0f, 30.0f, 100);
	// Targets were pushed in table order, so the same index names both the case and its target.
	for (std::size_t i = 0; i < targets.size(); ++i)
	{
		SCOPED_TRACE(cases[i].what);
		std::vector<int> taken;
		for (const weapontest::Target::SHit& hit : targets[i]->hits)
		{
			taken.push_back(hit.amount);
			EXPECT_EQ(hit.kind, 4);
			EXPECT_EQ(hit.source, &holder);
		}
		EXPECT_EQ(taken, cases[i].damage);
	}
	ASSERT_EQ(crate.hits.size(), 1u) << "an object of no faction burns";
	// The crate is sqrt(200² + 20²) = 201.0 away, so 100 x (1 - 0.201) = 79.9 is cut to 79.
	EXPECT_EQ(crate.hits[0].amount, 79);
	EXPECT_TRUE(car.isBurning()) << "a vehicle notes the fire";
}

// Each of the 2 pellets carries 40 / 2 = 20, and the enemy at 250 of 500 units takes half of that,
// 10. The clip goes from 12 to 11 because the shot costs one round, not one per pellet.
TEST_F(WeaponCone, AFlameShotBurnsAlongTheHoldersFacingWithTheWeaponsValues)
{
	weapontest::TargetCharacter enemy;
	enemy.setCategory(8);
	enemy.faction = 2;
	enemy.setEnabled(true);
	// A character without a model faces -Y.
	box(vector3df(0, -250, 0), 5, &enemy);
	SWeaponRecord record = gun(10);
	record.damage = 40;
	record.pellets = 2;
	record.range = 500;
	Weapon* w = held(record);
	ASSERT_TRUE(w->fire(&holder, 0));
	ASSERT_EQ(enemy.hits.size(), 2u) << "one burn per pellet";
	EXPECT_EQ(enemy.hits[0].amount, 10);
	EXPECT_EQ(w->getRoundsInClip(), 11);
	EXPECT_TRUE(shots().empty()) << "the flame draws no traces";
}

// The crate lies 10 units straight ahead of the cone's origin, so the angle cannot spare it and
// only the range of 0 does.
TEST_F(WeaponCone, NoRangeBurnsNothing)
{
	weapontest::Target crate;
	crate.setEnabled(true);
	box(vector3df(0, 0, 0), 5, &crate);
	Weapon* w = held(gun(10));
	w->coneAttack(&holder, vector3df(10, 0, 0), vector3df(-1, 0, 0), 0.0f, 30.0f, 100);
	EXPECT_TRUE(crate.hits.empty());
}

} // namespace weaponconetest
