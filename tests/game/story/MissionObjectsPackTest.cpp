#include <gtest/gtest.h>

#include <string>

#include "Game/Kestrane/SpawnManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/ProximityObject.h"
#include "fixtures/LogCapture.h"
#include "game/SamplePackFixture.h"
#include "samplepack/SampleTown.h"

// The first mission's objects as the game reads them from the sample pack: the points the story
// scripts wait at find their templates by name and keep their radii and open wanted bounds; the
// van the garage point asks for is named as the script names it.
namespace missionobjectspacktest
{
namespace st = sample_town;

struct MissionObjectsPack : ::testing::Test
{
	void SetUp() override
	{
		manager = GameObjectManager::createInstance();
		LevelObject::resetModelTables();
		ASSERT_TRUE(manager->loadMetatypes(samplePackPath(st::kMetatypesFile).c_str()));
		ASSERT_TRUE(manager->loadLevelObjects(samplePackPath(st::kObjectsTownFile).c_str()));
	}
	void TearDown() override
	{
		SpawnManager::getInstance()->reset();
		GameObjectManager::destroyInstance();
		LevelObject::resetModelTables();
	}
	GameObjectManager* manager = nullptr;
};

TEST_F(MissionObjectsPack, TheStartPointsAndCarsFindTheirTemplatesAndKeepTheirValues)
{
	for (const int index : {st::kVanIndex, st::kPlayerCarIndex})
		EXPECT_EQ(manager->getMetatypeType(index), st::kTypeCar) << index;
	for (const int index : {st::kDriveTemplate.Index, st::kFootTemplate.Index})
		EXPECT_EQ(manager->getMetatypeType(index), st::kTypeProximity) << index;

	for (const st::SPlacedObject& o : st::kMissionPoints)
	{
		SCOPED_TRACE(o.Name);
		auto* point = dynamic_cast<ProximityObject*>(manager->findObjectByName(o.Name));
		ASSERT_NE(point, nullptr);
		EXPECT_EQ(point->getMetatypeByte(), o.Template->Index);
		EXPECT_EQ(point->getRadius(), o.Radius);
		EXPECT_EQ(point->getValueC(), -1) << "no minimum wanted level";
		EXPECT_EQ(point->getValueB(), -1) << "no maximum wanted level";
		EXPECT_FALSE(point->isEnabled()) << "hidden until its command spawns it";
		EXPECT_FLOAT_EQ(point->getPosition().X, static_cast<float>(o.Position.X));
		EXPECT_FLOAT_EQ(point->getPosition().Y, static_cast<float>(o.Position.Y));
	}
	// The garage is 6,000 west of the van along the street, the first mission's end the second's start.
	EXPECT_EQ(st::kDriveVan.Position.X - st::kDriveGarageM1.Position.X, 6000);
	EXPECT_EQ(st::kDriveVan.Position.Y, st::kDriveGarageM1.Position.Y);

	struct SCar
	{
		const char* Name;
		int Index;
		st::SPoint Position;
	};
	for (const SCar& car : {SCar{st::kVanName, st::kVanIndex, st::kVanPosition},
							SCar{st::kPlayerCarName, st::kPlayerCarIndex, st::kPlayerCarPosition}})
	{
		SCOPED_TRACE(car.Name);
		LevelObject* object = manager->findObjectByName(car.Name);
		ASSERT_NE(object, nullptr);
		EXPECT_STREQ(object->getName(), car.Name) << "the vehicle start point compares the name";
		EXPECT_EQ(object->getMetatypeByte(), car.Index);
		EXPECT_TRUE(object->isEnabled());
		EXPECT_FLOAT_EQ(object->getPosition().X, static_cast<float>(car.Position.X));
		EXPECT_FLOAT_EQ(object->getPosition().Y, static_cast<float>(car.Position.Y));
	}
}
} // namespace missionobjectspacktest
