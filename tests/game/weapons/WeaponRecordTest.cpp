// Weapons made by the factory from their type-7 templates.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "game/weapons/WeaponTestWorld.h"

namespace weaponrecordtest
{
namespace low = level_object_writer;
using weapontest::weaponRecordBytes;

// Three records of one table: a complete one, the same bytes cut short, and a complete one with no
// pellets.
constexpr int kPistol = 93;
constexpr int kShort = 94;
constexpr int kNoPellets = 95;

class WeaponRecord : public weapontest::WeaponWorld
{
protected:
	void SetUp() override
	{
		// The base world is set up first and, in TearDown, taken down last, after the manager is
		// gone.
		WeaponWorld::SetUp();
		low::SHead head;
		head.Type = 7;
		head.Name = "Pistol";
		// Apart from the two fours, the numbers differ from each other, so a field read from a
		// neighbour's place shows up as a wrong value.
		SWeaponRecord full;
		full.ammoType = 2;
		full.attackAngle = 15;
		full.clipSize = 17;
		full.spreadAngle = 60;
		full.coverAnimSet = 4;
		full.damage = 90;
		full.recordValue7 = 77;
		full.projectileLifetime = 3000;
		full.stanceAnimSet = 5;
		full.fixedRate = true;
		full.dual = true;
		full.twoHanded = true;
		full.standardAnimSet = 6;
		full.pellets = 4;
		full.range = 1500;
		full.fireRate = 3;
		full.throwInterval = 700;
		full.type = 9;
		const std::string bytes = weaponRecordBytes(head, full);
		// Only the pellet count departs from an ordinary gun of type 3, so whatever makes this
		// weapon unusable comes from that zero.
		SWeaponRecord none = weapontest::gun(3);
		none.pellets = 0;
		const std::map<int, std::string> records = {
			{kPistol, bytes},
			{kShort, bytes.substr(0, bytes.size() - 3)},
			{kNoPellets, weaponRecordBytes(head, none)},
		};
		ASSERT_TRUE(dir.write("metatypes.gmap", low::metatypeTable(records)));
		manager = GameObjectManager::createInstance();
		ASSERT_TRUE(manager->loadMetatypes(dir.file("metatypes.gmap").c_str()));
	}
	void TearDown() override
	{
		GameObjectManager::destroyInstance();
		WeaponWorld::TearDown();
	}

	TempDir dir;
	GameObjectManager* manager = nullptr;
};

TEST_F(WeaponRecord, TheFactoryBuildsAWeaponWithEveryField)
{
	// The caller owns what the factory returns, which is why the test deletes the weapon itself.
	LevelObject* made = manager->createFromMetatype(kPistol);
	auto* w = dynamic_cast<Weapon*>(made);
	ASSERT_NE(w, nullptr);
	EXPECT_EQ(w->getCategory(), 7);
	EXPECT_EQ(w->getName(), nullptr) << "weapons keep no name";
	EXPECT_EQ(w->getType(), 9);
	EXPECT_EQ(w->getAmmoType(), 2);
	EXPECT_EQ(w->getAttackAngle(), 15);
	EXPECT_EQ(w->getClipSize(), 17);
	EXPECT_EQ(w->getRoundsInClip(), 17) << "the clip starts full";
	// The record holds the full spread in degrees and the weapon keeps the sine of half of it: 60
	// / 2 = 30 degrees, turned into radians, gives 0.5.
	EXPECT_NEAR(w->getSpreadSine(), std::sin(30.0f * 0.017453292f), 1e-6f);
	// 90 / 4 is 22.5, and the half is cut off, not rounded up.
	EXPECT_EQ(w->getDamage(), 22) << "90 over 4 pellets, whole units";
	EXPECT_EQ(w->getPellets(), 4);
	EXPECT_EQ(w->getRange(), 1500);
	// The square of the range is kept beside it: 1500 * 1500 = 2250000.
	EXPECT_EQ(w->getRangeSquared(), 2250000);
	EXPECT_EQ(w->getFireRate(), 3);
	EXPECT_EQ(w->getProjectileLifetime(), 3000u);
	EXPECT_EQ(w->getThrowInterval(), 700u);
	EXPECT_EQ(w->getStanceAnimSet(), 5);
	EXPECT_EQ(w->getStandardAnimSet(), 6);
	EXPECT_EQ(w->getCoverAnimSet(), 4);
	EXPECT_TRUE(w->isDualWield());
	EXPECT_TRUE(w->isTwoHanded());
	EXPECT_TRUE(w->isFirearmWithFlag());
	EXPECT_TRUE(w->isLocked());
	EXPECT_EQ(w->getLoopSoundHandle(), Weapon::kNoLoop);
	EXPECT_TRUE(w->isUsable());
	delete w;
}

TEST_F(WeaponRecord, AShortRecordMakesNoWeaponAndABadOneIsKeptWithALogLine)
{
	LogCapture log;
	EXPECT_EQ(manager->createFromMetatype(kShort), nullptr);
	EXPECT_FALSE(log.text().empty());

	// Empties the capture so that lines about the short record cannot count for the next one.
	log.clear();
	auto* w = dynamic_cast<Weapon*>(manager->createFromMetatype(kNoPellets));
	ASSERT_NE(w, nullptr);
	EXPECT_TRUE(log.contains("weapon metatype 95"));
	EXPECT_FALSE(w->isUsable());
	// With no pellets there is nothing to divide by, so the damage is 0 and the weapon refuses to
	// fire. The object still exists and has to be deleted.
	EXPECT_EQ(w->getDamage(), 0);
	EXPECT_FALSE(w->fire(&holder, 0));
	delete w;
}

TEST_F(WeaponRecord, TypeSets)
{
	struct SCase
	{
		int type;
		bool firearm, thrown, melee, visible;
	};
	// The sets overlap and do not cover everything: 11 and 13 are both firearm and thrown, while 4
	// and 15 are in none of the three. Visibility is separate again, as melee type 1 has no
	// visible model and melee type 2 has one.
	const SCase cases[] = {
		{1, false, false, true, false},  {2, false, false, true, true},   {3, true, false, false, true},
		{4, false, false, false, false}, {10, true, false, false, true},  {11, true, true, false, true},
		{13, true, true, false, true},   {14, true, false, false, true},  {15, false, false, false, false},
	};
	// One weapon goes through all the types, so an answer left over from the previous type would
	// fail the next case.
	Weapon w;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.type);
		w.setType(c.type);
		EXPECT_EQ(w.isFirearm(), c.firearm);
		EXPECT_EQ(w.isThrown(), c.thrown);
		EXPECT_EQ(w.isMelee(), c.melee);
		EXPECT_EQ(Weapon::hasVisibleModel(c.type), c.visible);
	}
}

} // namespace weaponrecordtest
