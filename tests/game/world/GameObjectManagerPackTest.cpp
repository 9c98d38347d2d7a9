#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "Game/Spawning/SpawnManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "samplepack/SampleTown.h"
#include "fixtures/LogCapture.h"
#include "game/SamplePackFixture.h"

namespace
{
namespace st = sample_town;

std::string packFile(const char* name)
{
	// Appended in steps: GCC 12 sees a false out-of-bounds copy in the chained temporaries.
	std::string path = samplePackDataDir();
	path += "/_packMac/";
	path += name;
	return path;
}

//! The manager over the pack's metatypes and object files.
struct TownObjects : ::testing::Test
{
	void SetUp() override
	{
		manager = GameObjectManager::createInstance();
		LevelObject::resetModelTables();
		ASSERT_TRUE(manager->loadMetatypes(packFile(st::kMetatypesFile).c_str()));
	}
	void TearDown() override
	{
		// The spawn points the files hold belong to the spawner, which the level's unload empties.
		SpawnManager::getInstance()->reset();
		GameObjectManager::destroyInstance();
		LevelObject::resetModelTables();
	}
	int listOf(const LevelObject* object)
	{
		for (int kind = 0; kind < GameObjectManager::kListCount; ++kind)
			if (object != nullptr && object->ownerList == &manager->getList(kind))
				for (LevelObject* o = manager->getFirstObject(kind); o != nullptr; o = o->next)
					if (o == object)
						return kind;
		return -1;
	}

	GameObjectManager* manager = nullptr;
};

TEST_F(TownObjects, EveryTemplateIsWhereTheTownNumbersItAndTheRestArePlaceholders)
{
	EXPECT_EQ(manager->getMetatypeCount(), st::kMetatypeTableSize);
	int named = 0;
	for (int i = 0; i < manager->getMetatypeCount(); ++i)
		named += manager->getMetatypeType(i) != -1 ? 1 : 0;
	// The props' and points' templates, the characters' (with the pedestrians), the home marker, the
	// pickups', the tram stop's, the respawn point's, the vehicles', the weapons' and their projectiles'
	// and pickups'.
	EXPECT_EQ(named, static_cast<int>(std::size(st::kTemplates) + std::size(st::kCharacterTemplates) +
									  std::size(st::kReactTemplates) + std::size(st::kOfficerTemplates) + std::size(st::kPedestrianIndices) + std::size(st::kPickupTemplates) +
									  std::size(st::kVehicleTemplateIndices) + std::size(st::kCarTemplateIndices) /* cars */ + 1 /* the boat */ +
									  std::size(st::kBikeTemplateIndices) /* motorbike */ + std::size(st::kHeliTemplateIndices) /* helicopter */ + std::size(st::kMissionTemplateIndices) /* missions */ + std::size(st::kRaceTemplateIndices) /* race */ + std::size(st::kStagingTemplateIndices) /* staging */ +
									  std::size(st::kWeaponTemplates) +
									  std::size(st::kProjectileTemplates) + std::size(st::kWeaponPickupTemplates)) + 3);
	EXPECT_EQ(manager->getMetatypeType(st::kCarSedanIndex), st::kTypeCar);
	EXPECT_EQ(manager->findMetatypeByName(st::kCarSedanObjectName), st::kCarSedanIndex);
	for (const st::STemplate& t : st::kTemplates)
	{
		EXPECT_EQ(manager->getMetatypeType(t.Index), t.Type) << t.Name;
		EXPECT_EQ(manager->findMetatypeByName((std::string(t.Name) + "_01").c_str()), t.Index) << t.Name;
	}
	EXPECT_EQ(manager->findMetatypeByName("CoverCrate_01"), st::kCoverCrateTemplate.Index) << "the longer name wins";
}

TEST_F(TownObjects, TheTownsObjectsLoadIntoTheListsTheirRecordsChoose)
{
	LogCapture log(lumora::ELL_WARNING);
	for (const char* file : {st::kObjectsTownFile, st::kObjectsHarbourFile})
	{
		EXPECT_TRUE(manager->loadSpawnPoints(packFile(file).c_str())) << file;
		EXPECT_TRUE(manager->loadLevelObjects(packFile(file).c_str())) << file;
	}
	for (const st::SPlacedObject& o : st::kTownObjects)
	{
		SCOPED_TRACE(o.Name);
		LevelObject* object = manager->findObjectByName(o.Name);
		ASSERT_NE(object, nullptr);
		EXPECT_EQ(object->getMetatypeByte(), o.Template->Index);
		EXPECT_EQ(object->getCountedCategory(), o.Template->Type);
		EXPECT_EQ(listOf(object), o.ListKind);
		EXPECT_EQ(object->getFlags(), o.Flags);
	}
	EXPECT_EQ(listOf(manager->findObjectByName(st::kKiosk01.Name)), GameObjectManager::kAlwaysUpdated)
		<< "the kiosk waits for the camera";
	EXPECT_FALSE(log.contains("refused")) << log.text();
}

} // namespace
