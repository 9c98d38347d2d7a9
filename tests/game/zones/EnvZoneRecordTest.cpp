/*
 * Writes level files record by record, loads them through GameObjectManager and looks at what
 * reaches EnvZoneManager's list. A whole record has to give a listed zone with its values intact;
 * a record that ends too early has to give none, log the reason and leave the next entry readable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Zones/EnvZone.h"
#include "Game/World/ObjectTypes.h"
#include "fixtures/RecordWriter.h"
#include "game/world/GameObjectManagerFixture.h"

namespace
{
using namespace gameobjects;

// Sets only what differs from the writer's defaults. The tests lean on those defaults too: the
// bottom colour's alpha and the whole top colour are left out here and read back as 255.
low::SEnvZone squareTail()
{
	low::SEnvZone tail;
	tail.Bottom[1] = 255;
	tail.Bottom[2] = tail.Bottom[3] = 0;
	tail.Light = "square";
	tail.Max[0] = 65400;
	tail.Max[1] = 21300;
	tail.Max[2] = 2000;
	tail.Min[0] = 61400;
	tail.Min[1] = 17100;
	tail.Min[2] = -100;
	tail.DaySound = "amb_square_day.wav";
	tail.NightSound = "amb_square_night.wav";
	return tail;
}

class EnvZoneRecordTest : public ObjectsFixture
{
protected:
	void SetUp() override
	{
		ObjectsFixture::SetUp();
		zones = new EnvZoneManager();
	}
	void TearDown() override
	{
		// The base goes first, while the zone manager still lives, because a zone being destroyed
		// takes itself out of that manager's list.
		ObjectsFixture::TearDown();
		delete zones;
	}
	EnvZoneManager* zones = nullptr;
};

TEST_F(EnvZoneRecordTest, ALevelFileRecordBecomesAListedZone)
{
	load({low::envZone(head(EOT_ENV_ZONE, "Zone_Square", 0x1, 3), squareTail())});
	ASSERT_EQ(zones->getZones().size(), 1u);
	const EnvZone& zone = *zones->getZones()[0];
	EXPECT_STREQ(zone.getName(), "Zone_Square");
	EXPECT_EQ(listOf(&zone), GameObjectManager::kInactive);
	EXPECT_EQ(zone.getBoxMin(), lumora::core::vector3df(61400, 17100, -100));
	EXPECT_EQ(zone.getBoxMax(), lumora::core::vector3df(65400, 21300, 2000));
	EXPECT_EQ(zone.getBottomColour(), 0xFFFF0000u);
	EXPECT_EQ(zone.getTopColour(), 0xFFFFFFFFu);
	EXPECT_STREQ(zone.getLightName(), "square");

	// Unloading destroys the objects, which leave the manager's list.
	GameObjectManager::destroyInstance();
	// The fixture's pointer referred to the destroyed instance, so it is set anew before anything
	// else uses it.
	manager = GameObjectManager::createInstance();
	EXPECT_TRUE(zones->getZones().empty());
}

TEST_F(EnvZoneRecordTest, ZoneStringsPastTheRecordRefuseItAndReadingGoesOn)
{
	const std::string whole = low::envZone(head(EOT_ENV_ZONE, "Cut"), squareTail());
	RecordWriter longLight;
	low::writeHead(longLight, head(EOT_ENV_ZONE, "LongLight"));
	// The tail opens with the bottom colour's four numbers, then the light name's length. It
	// claims 5000 bytes where six follow.
	longLight.writeInt32(255).writeInt32(0).writeInt32(0).writeInt32(0).writeInt32(5000).writeBytes("square");
	// The cuts count back from the record's end, where the top colour fills the last 16 bytes.
	// Dropping 16 + 6 removes it and six bytes of the night sound before it; dropping 2 leaves
	// half of the last channel.
	const struct
	{
		const char* what;
		std::string record;
		const char* logged;
	} cases[] = {
		{"a light name longer than the bytes left", longLight.bytes(), "a string longer than the bytes left"},
		{"the night sound cut", whole.substr(0, whole.size() - 16 - 6), "a string longer than the bytes left"},
		{"the top colour cut", whole.substr(0, whole.size() - 2), "the record is shorter than its reader"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		LogCapture log(lumora::ELL_WARNING);
		// The intact second entry shows that the reader goes on at the next entry's start and not
		// where the broken one gave up.
		const std::string path = levelFile("zones.bin", low::entries({c.record, recordOf(head(0, "Next"))}));
		manager->loadLevelObjects(path.c_str());
		EXPECT_TRUE(zones->getZones().empty());
		EXPECT_EQ(names(GameObjectManager::kActive), std::vector<std::string>{"Next"});
		EXPECT_TRUE(log.contains("zones.bin: entry 0: " + std::string(c.logged))) << log.text();
		GameObjectManager::destroyInstance();
		manager = GameObjectManager::createInstance();
	}
}

} // namespace
