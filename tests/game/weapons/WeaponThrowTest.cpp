// The projectiles a weapon holds ready, and how it lets them go.
#include <gtest/gtest.h>

#include <map>

#include "Game/Weapon/Grenade.h"
#include "Game/Weapon/Molotov.h"
#include "Game/Weapon/Rocket.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/World/ObjectTypes.h"
#include "fixtures/LogCapture.h"
#include "fixtures/ProjectileRecordWriter.h"
#include "fixtures/TempDir.h"
#include "game/weapons/WeaponTestWorld.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace weaponthrowtest
{
namespace low = level_object_writer;
namespace pw = projectile_record_writer;
using lumora::core::vector3df;
using weapontest::gun;

// Adds a level-object manager loaded with one metatype for each projectile. Weapons of types 11,
// 12 and 13 hold their rocket, grenade or molotov as soon as they are made, so weaponOf and held
// may be called for them only after this SetUp has run.
class WeaponThrow : public weapontest::WeaponWorld
{
protected:
	void SetUp() override
	{
		WeaponWorld::SetUp();
		const std::map<int, std::string> records = {
			{185, pw::projectile(head(18, "Rocket"), pw::SProjectile())},
			{123, pw::projectile(head(19, "Grenade"), pw::SProjectile())},
			{158, pw::projectile(head(20, "Molotov"), pw::SProjectile())},
		};
		ASSERT_TRUE(dir.write("metatypes.gmap", low::metatypeTable(records)));
		manager = GameObjectManager::createInstance();
		ASSERT_TRUE(manager->loadMetatypes(dir.file("metatypes.gmap").c_str()));
	}
	void TearDown() override
	{
		// The weapons (and what they hold) go before the manager whose lists hold what flew.
		holder.weapon = nullptr;
		for (Weapon* w : made)
			delete w;
		// Emptying the list stops the base TearDown, which walks it too, from deleting the same
		// weapons again.
		made.clear();
		GameObjectManager::destroyInstance();
		WeaponWorld::TearDown();
	}
	static low::SHead head(int type, const char* name)
	{
		low::SHead h;
		h.Type = type;
		h.Name = name;
		return h;
	}
	void at(std::uint32_t ms) { lumora::os::Timer::setTime(ms); }

	TempDir dir;
	GameObjectManager* manager = nullptr;
};

TEST_F(WeaponThrow, EachThrownTypeHoldsItsProjectileFromTheStart)
{
	Weapon* launcher = weaponOf(gun(11));
	Weapon* grenades = weaponOf(gun(12));
	Weapon* bottles = weaponOf(gun(13));
	ASSERT_NE(launcher->getHeldRocket(), nullptr);
	ASSERT_NE(grenades->getHeldGrenade(), nullptr);
	ASSERT_NE(bottles->getHeldMolotov(), nullptr);
	EXPECT_EQ(launcher->getHeldRocket()->getWeapon(), launcher);
	EXPECT_EQ(grenades->getHeldGrenade()->getWeapon(), grenades);
	// Attaching while a grenade is held hands back that grenade and makes no second one, so the
	// count below stays at 1.
	EXPECT_EQ(grenades->attachGrenade(nullptr), grenades->getHeldGrenade()) << "one at a time";
	EXPECT_EQ(manager->getTypeCount(EOT_GRENADE), 1);
	EXPECT_EQ(weaponOf(gun(3))->getHeldGrenade(), nullptr);
}

TEST_F(WeaponThrow, AThrowLetsTheGrenadeGoOnceWithItsOwnerTargetAndDistance)
{
	weapontest::Target mark;
	mark.setPosition(vector3df(0, -250, 0));
	holder.target = &mark;
	SWeaponRecord record = gun(12);
	record.pellets = 3;
	Weapon* w = held(record);
	w->setThrowDistance(300);
	Grenade* grenade = w->getHeldGrenade();
	ASSERT_NE(grenade, nullptr);
	ASSERT_TRUE(w->fire(&holder, 0));
	EXPECT_EQ(w->getHeldGrenade(), nullptr);
	EXPECT_EQ(grenade->getOwner(), &holder);
	EXPECT_EQ(grenade->getThrowDistance(), 300u);
	EXPECT_TRUE(grenade->hasTargetPosition());
	EXPECT_EQ(w->getRoundsInClip(), 11) << "three pellets, one throw";
	EXPECT_EQ(sounds.played(), std::vector<int>{232});
	EXPECT_EQ(w->getLastThrowTime(), 10000u);
	// mark is a local and holder a fixture member, so the pointer has to go before mark is
	// destroyed.
	holder.target = nullptr;

	// Ten seconds is far more than the 250 ms between shots at four a second, so the refusal comes
	// from the empty hand and not from the fire rate.
	at(20000);
	EXPECT_FALSE(w->fire(&holder, 0)) << "nothing in the hand";
	WeaponInventory empty;
	w->setRoundsInClip(0);
	EXPECT_EQ(w->attachGrenade(&empty), nullptr) << "an empty clip and no infinite ammunition";
	empty.infiniteAmmo = 1;
	EXPECT_NE(w->attachGrenade(&empty), nullptr);
}

TEST_F(WeaponThrow, ThrowsWaitTheirIntervalAndAPendingClickSoundsMeanwhile)
{
	SWeaponRecord record = gun(13);
	record.throwInterval = 700;
	// A rate of 100 a second allows a shot every 10 ms, so the throw interval of 700 ms is what
	// decides here.
	record.fireRate = 100;
	Weapon* w = held(record);
	ASSERT_TRUE(w->fire(&holder, 0));
	// The first throw emptied the hand. Without a new molotov the refusal at 10700 could not be
	// put down to the interval.
	ASSERT_NE(w->attachMolotov(nullptr), nullptr);
	w->setDryFirePending(true);
	at(10700);
	EXPECT_FALSE(w->fire(&holder, 0));
	EXPECT_EQ(sounds.played(), std::vector<int>{260}) << "a throw of distance 0 is silent; the click is not";
	// The interval must be exceeded, not just reached: 10700 - 10000 = 700 is still refused, 701
	// passes.
	at(10701);
	EXPECT_TRUE(w->fire(&holder, 0));
}

TEST_F(WeaponThrow, TheCurrentPlayerPutsTheGunAwayAfterAThrow)
{
	Player player;
	player.setCategory(Character::kPlayerCategory);
	Player::currentPlayer = &player;
	Weapon* w = weaponOf(gun(12));
	auto* model = new lumora::scene::CEmptySceneNode();
	w->setSceneNode(model);
	// The weapon keeps its own reference, so dropping the one from new leaves the node alive for
	// the visibility checks.
	model->drop();
	w->showModel();
	ASSERT_TRUE(model->isVisible());
	player.weapon = w;
	ASSERT_TRUE(w->fire(&player, 0));
	EXPECT_FALSE(model->isVisible());
	EXPECT_EQ(w->getFlags() & LevelObject::kFlagShown, 0);
	// player is destroyed at the end of this body, before TearDown deletes the weapon, so both
	// links to it are cut first.
	player.weapon = nullptr;
	Player::currentPlayer = nullptr;
}

TEST_F(WeaponThrow, TheLauncherLetsItsRocketFlyAndThePinStartsTheFuse)
{
	Weapon* launcher = held(gun(11));
	Rocket* rocket = launcher->getHeldRocket();
	ASSERT_TRUE(launcher->fire(&holder, 0));
	EXPECT_EQ(launcher->getHeldRocket(), nullptr);
	EXPECT_EQ(rocket->getOwner(), &holder);
	EXPECT_TRUE(rocket->isInFlight());
	EXPECT_EQ(sounds.played(), std::vector<int>{251});

	Weapon* grenades = weaponOf(gun(12));
	at(12345);
	// The fuse starts while the grenade is still in the hand: it stays held, and its fuse start is
	// the clock's current time.
	grenades->releaseThrownObject();
	EXPECT_EQ(grenades->getHeldGrenade()->getFuseStart(), 12345u);
}

} // namespace weaponthrowtest
