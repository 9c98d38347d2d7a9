/*
 * Loads the sample pack's metatypes and both object layers through the game's own managers and
 * compares each resulting zone with its entry in sample_town::kZones. FileManager comes first
 * because a zone turns its sound names into ids by the resource table while it is read. The zone
 * manager must already exist when the layers load, and it stays alive past them so that its
 * emptied list can be checked at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include <brix/Fs.h>

#include "Game/Zones/EnvZone.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Utils/Res/FileManager.h"
#include "fixtures/LogCapture.h"
#include "game/SamplePackFixture.h"
#include "samplepack/SampleTown.h"

namespace
{
namespace st = sample_town;

// Packs alpha, red, green, blue from the high byte down, so {255, 40, 90, 200} gives 0xFF285AC8.
// Nothing is clamped here, so a table channel has to lie within 0 to 255.
std::uint32_t argb(const std::int32_t (&c)[4])
{
	return std::uint32_t(c[0]) << 24 | std::uint32_t(c[1]) << 16 | std::uint32_t(c[2]) << 8 | std::uint32_t(c[3]);
}

TEST(EnvZonesOfThePack, BothLayersGiveTheirZoneWithItsSoundsLightAndColours)
{
	const std::string pack = std::string(samplePackDataDir()) + "/_packMac/";
	FileManager::destroyInstance();
	{
		// The resource table is read against the data folder; the object files by their paths.
		brix::Fs roots;
		roots.SetDataDir(pack.c_str());
		ASSERT_NE(FileManager::createInstance(), nullptr);
	}
	EnvZoneManager zones;
	GameObjectManager* objects = GameObjectManager::createInstance();
	LevelObject::resetModelTables();
	ASSERT_TRUE(objects->loadMetatypes((pack + st::kMetatypesFile).c_str()));
	// Started after the metatypes, so that only the layers count. An inverted box or a sound name
	// not in the resource table would log a warning starting with EnvZone.
	LogCapture log(lumora::ELL_WARNING);
	for (const char* file : {st::kObjectsTownFile, st::kObjectsHarbourFile})
		EXPECT_TRUE(objects->loadLevelObjects((pack + file).c_str())) << file;
	EXPECT_FALSE(log.contains("EnvZone")) << log.text();
	ASSERT_EQ(zones.getZones().size(), 2u);
	EXPECT_STREQ(zones.getZones()[0]->getName(), "Zone_Square") << "the town's layer loads first";
	for (const st::SZone& expected : st::kZones)
	{
		SCOPED_TRACE(expected.Name);
		// The cast is unchecked: the name must belong to a zone and to no other kind of object.
		const auto* zone = static_cast<const EnvZone*>(objects->findObjectByName(expected.Name));
		ASSERT_NE(zone, nullptr);
		EXPECT_EQ(zone->getBoxMin(), lumora::core::vector3df(static_cast<float>(expected.Min.X),
															 static_cast<float>(expected.Min.Y), static_cast<float>(expected.Min.Z)));
		EXPECT_EQ(zone->getBoxMax(), lumora::core::vector3df(static_cast<float>(expected.Max.X),
															 static_cast<float>(expected.Max.Y), static_cast<float>(expected.Max.Z)));
		EXPECT_EQ(zone->getDaySound(), expected.DaySound);
		EXPECT_EQ(zone->getNightSound(), expected.NightSound);
		EXPECT_STREQ(zone->getLightName(), expected.Light);
		EXPECT_EQ(zone->getTopColour(), argb(expected.Top));
		EXPECT_EQ(zone->getMiddleColour(), argb(expected.Middle));
		EXPECT_EQ(zone->getBottomColour(), argb(expected.Bottom));
	}
	const auto* square = static_cast<const EnvZone*>(objects->findObjectByName("Zone_Square"));
	EXPECT_TRUE(square->contains({64400, 17200, 0})) << "the start lies inside";
	GameObjectManager::destroyInstance();
	LevelObject::resetModelTables();
	FileManager::destroyInstance();
	// Each zone took itself out of the list when the object manager destroyed it; the pointers
	// found above are dead by now.
	EXPECT_TRUE(zones.getZones().empty());
}

} // namespace
