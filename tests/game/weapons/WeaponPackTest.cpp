// The sample town's weapons as the pack holds them: the templates by the inventory's metatypes, the
// placed pickups and the firing range's target, and the guns' models with their muzzle dummies.
#include <string>

#include <gtest/gtest.h>

#include "Game/Characters/Character.h"
#include "Game/World/Collectible.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "fixtures/LogCapture.h"
#include "fixtures/WeaponTemplateWriter.h"
#include "game/SamplePackFixture.h"
#include "game/support/SceneNodeSearch.h"
#include "game/extensions/SkyTestWorld.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "samplepack/PackHeading.h"
#include "samplepack/SampleTown.h"

namespace weaponpacktest
{
namespace st = sample_town;

TEST(WeaponPack, TheTemplatesSitAtTheInventorysMetatypesAndThePistolsRecordIsExact)
{
	// The manager is a single shared instance, while the model tables are reached through static
	// calls on LevelObject. Destroying the manager does not stand in for resetting the tables, so
	// the test resets them before loading and again at the end, and starts and finishes without
	// models from another test.
	GameObjectManager* manager = GameObjectManager::createInstance();
	LevelObject::resetModelTables();
	ASSERT_TRUE(manager->loadMetatypes(samplePackPath(st::kMetatypesFile).c_str()));
	// Inventory index i (1 to 15) is the i-th template, and each template's type is its index.
	const int byIndex[] = {93, 10, 12, 117, 76, 194, 245, 77, 0, 94, 176, 124, 159, 197, 26};
	// The loop counts from zero and the inventory from one, hence i + 1 for the type. At i = 2 the
	// metatype is 12 and the type 3, the same type as the pistol record built further down.
	// Metatype 0, at i = 8, is an ordinary entry and does not mean "none".
	for (int i = 0; i < 15; ++i)
	{
		SCOPED_TRACE(byIndex[i]);
		EXPECT_EQ(manager->getMetatypeType(byIndex[i]), st::kTypeWeapon);
		EXPECT_EQ(st::kWeaponTemplates[i].Index, byIndex[i]);
		EXPECT_EQ(st::kWeaponTemplates[i].Type, i + 1);
		// Pellets must be above zero because a weapon's damage is shared out over them; a record
		// with no pellets gives a weapon that cannot be used.
		EXPECT_GT(st::kWeaponTemplates[i].Pellets, 0);
		EXPECT_GT(st::kWeaponTemplates[i].FireRate, 0);
		EXPECT_GT(st::kWeaponTemplates[i].ClipSize, 0);
	}
	// Projectile templates each carry their own type, so the expected value comes from the table.
	// The pickups below all share the collectible type.
	for (const st::SProjectileTemplate& p : st::kProjectileTemplates)
		EXPECT_EQ(manager->getMetatypeType(p.Index), p.Type) << p.Name;
	for (const st::SPickupTemplate& p : st::kWeaponPickupTemplates)
		EXPECT_EQ(manager->getMetatypeType(p.Template.Index), st::kTypeCollectible) << p.Template.Name;
	GameObjectManager::destroyInstance();
	LevelObject::resetModelTables();

	// The pistol's twenty fields as the run's exact shots need them, byte for byte in the table.
	level_object_writer::SHead head;
	// The expected bytes are put together from a head and a weapon part by a record writer, then
	// looked up in the raw file, so this half of the test needs no manager.
	head.Type = st::kTypeWeapon;
	head.Name = "Weapon_Pistol";
	head.Model = st::kGunPistolModel;
	head.Flags = st::kFlagEnabled | st::kFlagShown | st::kFlagDropsAsPickup; // a dying holder drops it
	weapon_template_writer::SWeapon pistol;
	// Fields that are not assigned here keep the defaults of SWeapon. They are written into the
	// expected record as well, so changing a default changes what this test looks for.
	pistol.AmmoType = 0;
	pistol.ClipSize = 12;
	// A spread of zero leaves no sideways deviation: the weapon keeps the sine of half the angle,
	// and that is 0 here.
	pistol.SpreadAngle = 0;
	pistol.CoverAnimSet = st::kSetCover;
	pistol.Damage = 25;
	pistol.StanceAnimSet = st::kSetBareHandsStance;
	pistol.MuzzleFlash = "./sfx_muzzle_flash.bdae";
	pistol.StandardAnimSet = st::kSetGunStandard;
	// With one pellet the damage stays whole, 25 / 1 = 25 for a hit.
	pistol.Pellets = 1;
	pistol.Range = 2500;
	pistol.FireRate = 4;
	pistol.Type = 3;
	// The search runs over the whole file and proves that the record is there unchanged, whatever
	// its place. Which index holds a weapon is the business of the loop above.
	EXPECT_NE(samplePackBytes(st::kMetatypesFile).find(weapon_template_writer::weapon(head, pistol)), std::string::npos);
}

TEST(WeaponPack, ThePickupsLieInTheCarParkAndTheTargetIsAGangMemberWhoStands)
{
	GameObjectManager* manager = GameObjectManager::createInstance();
	LevelObject::resetModelTables();
	ASSERT_TRUE(manager->loadMetatypes(samplePackPath(st::kMetatypesFile).c_str()));
	// The capture starts after the metatypes are loaded, so the check for "refused" at the end
	// concerns the placed objects only.
	LogCapture log(lumora::ELL_WARNING);
	ASSERT_TRUE(manager->loadLevelObjects(samplePackPath(st::kObjectsTownFile).c_str()));
	for (const st::SPlacedPickup& p : st::kWeaponPickups)
	{
		SCOPED_TRACE(p.Name);
		// The cast gives null both for a name that is not found and for an object of another
		// class, so one assertion covers the two.
		auto* pickup = dynamic_cast<Collectible*>(manager->findObjectByName(p.Name));
		ASSERT_NE(pickup, nullptr);
		EXPECT_EQ(pickup->getMetatype(), p.Metatype);
		EXPECT_EQ(pickup->getKind(), p.Kind);
		EXPECT_EQ(pickup->getValue(), p.Value);
		EXPECT_EQ(pickup->getRechargeTime(), st::kWeaponPickupRechargeMs);
		EXPECT_FLOAT_EQ(pickup->getPosition().X, static_cast<float>(p.Position.X));
		EXPECT_FLOAT_EQ(pickup->getPosition().Y, static_cast<float>(p.Position.Y));
	}
	auto* thug = dynamic_cast<Character*>(manager->findObjectByName(st::kThug02.Name));
	ASSERT_NE(thug, nullptr);
	EXPECT_EQ(thug->getMetatype(), 213) << "the gang's template";
	EXPECT_EQ(thug->health, st::kThug02Health);
	EXPECT_EQ(thug->armour, st::kThug02Armour);
	// The behaviour id is also the index into kBehaviourNames; the next check ties the number to
	// its name, so reordering that table fails here.
	EXPECT_EQ(thug->behaviourId, st::kBehaviourStand);
	EXPECT_STREQ(st::kBehaviourNames[st::kBehaviourStand], "Stand");
	EXPECT_FALSE(log.contains("refused")) << log.text();
	GameObjectManager::destroyInstance();
	LevelObject::resetModelTables();
}

TEST(WeaponPack, EveryGunHoldsItsMuzzleDummyAheadAlongXAndTheLauncherItsRocketDummy)
{
	skytest::SkyWorld world;
	ASSERT_TRUE(world.effectsWritten);
	for (const st::SGunModel& gun : st::kGunModels)
	{
		SCOPED_TRACE(gun.File);
		// Skips the first two characters of the pack's name. The model is written to the directory
		// and then opened under this same short name, while samplePackBytes takes the full one.
		const char* file = gun.File + 2;
		ASSERT_TRUE(world.dir.write(file, samplePackBytes(gun.File)));
		lumora::collada::CRootSceneNode* model =
			lumora::collada::CColladaDatabase::constructScene(world.device->getVideoDriver(), file, nullptr);
		ASSERT_NE(model, nullptr);
		lumora::scene::ISceneNode* flash = testsupport::findNamedNode(model, st::kFlashDummyNode);
		ASSERT_NE(flash, nullptr);
		// The muzzle dummy lies exactly one gun length along X with no offset in Y, so a changed
		// model needs its Length changed too.
		EXPECT_FLOAT_EQ(flash->getPosition().X, static_cast<float>(gun.Length));
		EXPECT_FLOAT_EQ(flash->getPosition().Y, 0.0f);
		// Compares two truths, so a rocket dummy on a gun that should have none fails just as a
		// missing one does.
		EXPECT_EQ(testsupport::findNamedNode(model, st::kRocketDummyNode) != nullptr, gun.RocketDummy);
		EXPECT_NE(testsupport::findNamedNode(model, st::kCollectibleGlowDummy), nullptr) << "the pickups lie over the same model";
		// Gives back the reference to the model. The flash node belongs to the same tree, so it
		// must not be used after this.
		model->drop();
	}
}
} // namespace weaponpacktest
