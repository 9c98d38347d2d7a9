#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "Game/Spawning/SpawnManager.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/World/Path.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/ProximityObject.h"
#include "fixtures/LogCapture.h"
#include "game/SamplePackFixture.h"
#include "game/support/PackLevelObjects.h"
#include "samplepack/SampleTown.h"

// The first mission's objects as the game reads them from the sample pack: the points the story
// scripts wait at find their templates by name and keep their radii and open wanted bounds; the
// van the garage point asks for is named as the script names it.
namespace missionobjectspacktest
{
namespace st = sample_town;

struct MissionObjectsPack : PackLevelObjects
{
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

// The race the second mission runs: its cars wait without drivers so the opponent command spawns
// the race driver from their list; the path and both markers are found by the names the race and
// the story use.
TEST_F(MissionObjectsPack, TheRaceCarsPathAndMarkersAreWhereTheRaceLooksForThem)
{
	EXPECT_EQ(manager->getMetatypeType(st::kRaceCarIndex), st::kTypeCar);
	EXPECT_EQ(manager->getMetatypeType(st::kRaceDriverTemplate.Index), st::kTypeCharacter);
	EXPECT_EQ(manager->getMetatypeType(st::kCheckpointRaceTemplate.Index), st::kTypeProximity);
	EXPECT_STREQ(st::kBehaviourNames[st::kRaceDriverTemplate.Behaviour], "RaceDriver");

	for (const st::SRaceCar& c : st::kRaceCars)
	{
		SCOPED_TRACE(c.Name);
		auto* car = dynamic_cast<Vehicle*>(manager->findObjectByName(c.Name));
		ASSERT_NE(car, nullptr);
		EXPECT_EQ(car->getMetatypeByte(), st::kRaceCarIndex);
		EXPECT_TRUE(car->isEnabled());
		EXPECT_EQ(car->getDriver(), nullptr) << "the opponent command spawns the driver";
		EXPECT_EQ(car->templateList, std::vector<std::int32_t>{st::kRaceDriverTemplate.Index});
		// Behind PlayerCar in the lane beside it: driving off, an opponent never runs into it.
		EXPECT_LT(car->getPosition().X, static_cast<float>(st::kPlayerCarPosition.X));
		EXPECT_FLOAT_EQ(car->getPosition().Y - static_cast<float>(st::kPlayerCarPosition.Y), static_cast<float>(st::kLaneWidth));
	}

	auto* path = dynamic_cast<Path*>(manager->findObjectByName(st::kRacePathName));
	ASSERT_NE(path, nullptr);
	ASSERT_EQ(path->getPointCount(), static_cast<int>(std::size(st::kRacePath)));
	for (int i = 0; i < path->getPointCount(); ++i)
	{
		lumora::core::vector3df p;
		ASSERT_TRUE(path->getPoint(i, p));
		EXPECT_FLOAT_EQ(p.X, static_cast<float>(st::kRacePath[i].X)) << i;
		EXPECT_FLOAT_EQ(p.Y, static_cast<float>(st::kRacePath[i].Y)) << i;
	}
	// A player who does not drive passes no ring; driving straight along either lane passes them all.
	const float startX = static_cast<float>(st::kRacePath[0].X - st::kPlayerCarPosition.X);
	const float startY = static_cast<float>(st::kRacePath[0].Y - st::kPlayerCarPosition.Y);
	EXPECT_GT(std::hypot(startX, startY), static_cast<float>(st::kRaceMarkerRadius)) << "the race starts ahead of PlayerCar";
	for (const st::SPoint& p : st::kRacePath)
	{
		EXPECT_LT(std::abs(p.Y - st::kPlayerCarPosition.Y), st::kRaceMarkerRadius);
		EXPECT_LT(std::abs(p.Y - st::kRaceCars[0].Position.Y), st::kRaceMarkerRadius);
	}
	EXPECT_EQ(st::kPlayerStart.X - st::kRacePath[3].X, 600) << "and ends 600 before the start";

	for (const st::SPlacedObject& o : {st::kCheckpointRaceMarker, st::kCheckpointRaceEndMarker})
	{
		SCOPED_TRACE(o.Name);
		auto* marker = dynamic_cast<ProximityObject*>(manager->findObjectByName(o.Name));
		ASSERT_NE(marker, nullptr);
		EXPECT_EQ(marker->getMetatypeByte(), st::kCheckpointRaceTemplate.Index);
		EXPECT_EQ(marker->getRadius(), st::kRaceMarkerRadius);
		EXPECT_FALSE(marker->isEnabled()) << "hidden until the race shows it";
		EXPECT_FLOAT_EQ(marker->getPosition().X, static_cast<float>(o.Position.X));
	}
}
} // namespace missionobjectspacktest
