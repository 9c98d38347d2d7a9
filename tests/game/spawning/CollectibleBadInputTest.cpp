// Bad pickup and trigger records in a level file: refused or held to their ranges, with a log line
// naming the file and the value, and never an object that reads past its record.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/World/PairedTrigger.h"
#include "fixtures/LogCapture.h"
#include "game/support/KeptStoryScripts.h"
#include "game/spawning/PickupWorld.h"

namespace
{
using namespace pickupworld;
using CollectibleBadInputTest = PickupWorld;

// Builds one trigger record, type 22 in list kind 1, that differs from its neighbours only by name
// and radius. It sets no position, so every stop made here keeps the writer's default place.
std::string stopRecord(const char* name, int radius)
{
	low::SHead h;
	h.Type = 22;
	h.Name = name;
	h.ListKind = 1;
	h.Flags = LevelObject::kFlagEnabled;
	low::STrigger tail;
	tail.Radius = radius;
	return low::trigger(h, tail);
}

TEST_F(CollectibleBadInputTest, RecordsOutsideTheirRangesAreHeldOrRefusedWithALogLine)
{
	const std::string money = cw::collectible(head("Money_01"), pickup(0, 100, 30000));
	// The quiet NaN goes into the x coordinate alone, so one bad coordinate has to be enough to
	// refuse the whole record.
	low::SHead nan = head("Money_02");
	nan.Position[0] = std::numeric_limits<float>::quiet_NaN();
	// The records that must be refused come before the ones that must load. Finding Money_03
	// afterwards shows that a refused or shortened record does not shift the reading of those that
	// follow it.
	const std::string records = low::entries({
		money.substr(0, money.size() - 3),                                  // cut inside the tail
		cw::collectible(nan, pickup(0, 100, 30000)),                        // not a finite place
		cw::collectible(head("Money_03"), pickup(0, 70000, 30000)),         // past 16 bits
		cw::collectible(head("Money_04"), pickup(99, 5, 30000)),            // no such kind
		stopRecord("ab", 150), stopRecord("ac", 150),                       // too short to pair
		stopRecord("Tram_Stop_a07", 0), stopRecord("Tram_Stop_b07", -5),    // never fire
	});
	ASSERT_TRUE(dir.write("bad.bin", records));
	LogCapture log;
	// The load as a whole still reports success: a bad record costs only itself, not the file.
	ASSERT_TRUE(manager->loadLevelObjects(dir.file("bad.bin").c_str()));

	EXPECT_EQ(manager->findObjectByName("Money_01"), nullptr);
	EXPECT_EQ(manager->findObjectByName("Money_02"), nullptr);
	auto* clamped = dynamic_cast<Collectible*>(manager->findObjectByName("Money_03"));
	ASSERT_NE(clamped, nullptr);
	// 70000 is held at 32767, the top of a signed 16-bit value, and the pickup stays in the level.
	EXPECT_EQ(clamped->getValue(), 32767);
	EXPECT_TRUE(log.contains("bad.bin: collectible Money_03: value 70000 is outside 16 bits")) << log.text();
	auto* odd = dynamic_cast<Collectible*>(manager->findObjectByName("Money_04"));
	ASSERT_NE(odd, nullptr);
	EXPECT_TRUE(log.contains("bad.bin: collectible Money_04: kind 99")) << log.text();
	// An unknown kind is logged and the object is still made, so scripts or lookups by name find
	// it, but taking it is refused.
	EXPECT_FALSE(odd->tryCollect());

	auto* ab = dynamic_cast<PairedTrigger*>(manager->findObjectByName("ab"));
	auto* ac = dynamic_cast<PairedTrigger*>(manager->findObjectByName("ac"));
	ASSERT_NE(ab, nullptr);
	ASSERT_NE(ac, nullptr);
	// Pairing compares the third character from the end. "ab" and "ac" have only two, so they must
	// stay single rather than be read before their start.
	EXPECT_EQ(ab->getPartner(), nullptr);
	EXPECT_EQ(ac->getPartner(), nullptr);
	auto* never = dynamic_cast<PairedTrigger*>(manager->findObjectByName("Tram_Stop_b07"));
	ASSERT_NE(never, nullptr);
	EXPECT_TRUE(log.contains("bad.bin: paired trigger Tram_Stop_b07: radius -5 is below 1")) << log.text();
	// The player is put a little off the origin, since a player standing exactly on a trigger arms
	// it and does not fire it.
	body.setPosition(vector3df(2, 0, 0));
	// A count of 107 makes 106 the last script index, which is the script a firing trigger starts.
	KeptStoryScripts scripts{107};
	for (int frame = 0; frame < 3; ++frame)
		never->updateFrame(16);
	EXPECT_EQ(scripts.running(), std::vector<int>{}) << "the trigger's story script did not start";
}
} // namespace

namespace
{
using namespace pickupworld;
using CollectibleListTest = PickupWorld;

// The record claims list kind 0 and the shown flag, as if the pickup were already on screen.
// Loading must ignore both claims: the pickup starts hidden in the always updated list, and its
// first frame near the camera shows it and moves it to the active list.
TEST_F(CollectibleListTest, APickupRecordedAsShownInTheActiveListStillWaitsForTheCameraInListOne)
{
	low::SHead shownHead = head("Money_01", 100, 0);
	shownHead.Flags = LevelObject::kFlagEnabled | LevelObject::kFlagShown;
	shownHead.ListKind = 0;
	ASSERT_TRUE(dir.write("shown.bin", low::entries({cw::collectible(shownHead, pickup(0, 100, 30000))})));
	ASSERT_TRUE(manager->loadLevelObjects(dir.file("shown.bin").c_str()));
	auto* money = dynamic_cast<Collectible*>(manager->findObjectByName("Money_01"));
	ASSERT_NE(money, nullptr);
	EXPECT_EQ(money->ownerList, &manager->getList(GameObjectManager::kAlwaysUpdated));
	EXPECT_FALSE(shown(*money));
	money->updateFrame(16);
	EXPECT_TRUE(shown(*money));
	EXPECT_EQ(money->ownerList, &manager->getList(GameObjectManager::kActive));
}
} // namespace
