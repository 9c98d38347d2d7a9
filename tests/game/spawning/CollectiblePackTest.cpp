// The sample town's pickups and tram stops as the pack holds them.
#include <string>

#include <gtest/gtest.h>

#include "Game/World/Collectible.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/PairedTrigger.h"
#include "fixtures/LogCapture.h"
#include "game/SamplePackFixture.h"
#include "samplepack/SampleTown.h"

namespace
{
namespace st = sample_town;

// Joins the sample pack's data folder, its _packMac subfolder and the file name. The result is
// returned by value, so a caller that passes c_str() on must do so within the same expression.
std::string packFile(const char* name)
{
	std::string path = samplePackDataDir();
	path += "/_packMac/";
	path += name;
	return path;
}

// The order matters: the metatype table has to be there before the level objects that refer to it,
// and both object files are loaded before any lookup.
TEST(CollectiblePack, TheTownsPickupsAndTramStopsLoadWithTheirValuesAndPair)
{
	GameObjectManager* manager = GameObjectManager::createInstance();
	LevelObject::resetModelTables();
	ASSERT_TRUE(manager->loadMetatypes(packFile(st::kMetatypesFile).c_str()));
	// The capture starts at warning level after the metatypes are loaded, so the later search for
	// "refused" covers the level objects and the drop, not the table.
	LogCapture log(lumora::ELL_WARNING);
	for (const char* file : {st::kObjectsTownFile, st::kObjectsHarbourFile})
		EXPECT_TRUE(manager->loadLevelObjects(packFile(file).c_str())) << file;
	for (const st::SPlacedPickup& p : st::kPlacedPickups)
	{
		SCOPED_TRACE(p.Name);
		auto* pickup = dynamic_cast<Collectible*>(manager->findObjectByName(p.Name));
		ASSERT_NE(pickup, nullptr);
		EXPECT_EQ(pickup->getMetatype(), p.Metatype);
		EXPECT_EQ(pickup->getKind(), p.Kind);
		EXPECT_EQ(pickup->getValue(), p.Value);
		EXPECT_EQ(pickup->getRechargeTime(), p.RechargeMs);
		// No frame has run yet, so each pickup still waits in the always updated list.
		EXPECT_EQ(pickup->ownerList, &manager->getList(GameObjectManager::kAlwaysUpdated));
	}
	auto* a = dynamic_cast<PairedTrigger*>(manager->findObjectByName(st::kTramStopA01.Name));
	auto* b = dynamic_cast<PairedTrigger*>(manager->findObjectByName(st::kTramStopB01.Name));
	ASSERT_NE(a, nullptr);
	ASSERT_NE(b, nullptr);
	EXPECT_EQ(a->getPartner(), b);
	EXPECT_EQ(b->getPartner(), a);
	EXPECT_EQ(a->getRadius(), st::kTramStopRadius);
	EXPECT_EQ(a->getMetatype(), st::kTramStopTemplate.Index);

	// A drop of either money template makes the right one from the pack's table.
	Collectible* drop = Collectible::dropPickup(st::kMoney01.Metatype, {0, 0, 0}, 250, false);
	ASSERT_NE(drop, nullptr);
	// The drop was asked for with the money pickup's template, but its amount of 250 is not zero,
	// so the money drop template is used instead.
	EXPECT_EQ(drop->getMetatype(), st::kMoneyDropMetatype);
	EXPECT_FALSE(log.contains("refused")) << log.text();
	// The manager and its objects go before the model tables are emptied.
	GameObjectManager::destroyInstance();
	LevelObject::resetModelTables();
}
} // namespace
