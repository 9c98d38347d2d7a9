// The pack's menu records read back by the game's own readers: the rentals the car-rental menus
// offer, the jump-to groups of the game-settings page, and the texts the pause menu's widgets,
// shops and questions show, in both languages.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/Fs.h>

#include "Data/Text/Language.h"
#include "Data/Text/StringManager.h"
#include "Game/Menus/CarRentalTable.h"
#include "Game/Menus/ChapterScriptTable.h"
#include "fixtures/LogCapture.h"
#include "game/SamplePackFixture.h"
#include "samplepack/SampleTown.h"

// Named after the file: the tests share unity batches.
namespace packmenurecordstest
{
namespace st = sample_town;

//! The pack folder, where the game's readers find their files.
std::string packFolder()
{
	std::string folder = samplePackPath("x");
	folder.pop_back();
	return folder;
}

class PackMenuRecordsTest : public ::testing::Test
{
protected:
	PackMenuRecordsTest() { roots.SetDataDir(packFolder().c_str()); }

	brix::Fs roots;
};

TEST_F(PackMenuRecordsTest, TheRentalsNameThePacksVehiclesOnTwoPages)
{
	CarRentalTable table;
	LogCapture log;
	ASSERT_TRUE(table.load()) << log.text();
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 0u) << log.text();
	ASSERT_EQ(table.getCount(), 5) << "four on the first page, one on the second";
	const std::vector<int> vehicles = {st::kCarSedanIndex, st::kCarTaxiIndex, st::kCarPoliceIndex, st::kBikeIndex,
		st::kRaceCarIndex};
	int lowest = 1 << 30, highest = 0;
	for (int i = 0; i < table.getCount(); ++i)
	{
		SCOPED_TRACE(i);
		const CarRentalTable::SRental* rental = table.get(i);
		ASSERT_NE(rental, nullptr);
		EXPECT_EQ(rental->name, st::kCarRentals[i].Icon);
		EXPECT_EQ(rental->nameId, st::kCarRentals[i].NameId);
		EXPECT_EQ(rental->price, st::kCarRentals[i].Price);
		EXPECT_NE(std::find(vehicles.begin(), vehicles.end(), rental->objectTemplate), vehicles.end())
			<< "template " << rental->objectTemplate << " is no vehicle of the pack";
		lowest = std::min(lowest, rental->price);
		highest = std::max(highest, rental->price);
		for (int j = 0; j < i; ++j)
			EXPECT_NE(table.get(j)->name, rental->name) << "each rental has an icon of its own";
	}
	EXPECT_EQ(lowest, 300);
	EXPECT_EQ(highest, 1500);
}

TEST_F(PackMenuRecordsTest, TheJumpToGroupsHoldTheStoryScripts)
{
	ChapterScriptTable table;
	LogCapture log;
	ASSERT_TRUE(table.load(st::kJumpToGroupCount)) << log.text();
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 0u) << "the file holds exactly the seven groups: " << log.text();
	ASSERT_EQ(table.getGroupCount(), 7);
	const std::vector<std::vector<int>> expected = {{st::kStoryScriptFirstMission, st::kStoryScriptSecondMission}, {}, {}, {}, {},
		{st::kStoryScriptSecondMission}, {st::kStoryScriptSideMissionDepart}};
	int withEntries = 0;
	for (int g = 0; g < table.getGroupCount(); ++g)
	{
		std::vector<int> scripts;
		for (int i = 0; i < table.getCount(g); ++i)
			scripts.push_back(table.getScript(g, i));
		EXPECT_EQ(scripts, expected[std::size_t(g)]) << "group " << g;
		withEntries += scripts.empty() ? 0 : 1;
	}
	EXPECT_GE(withEntries, 2);
}

TEST_F(PackMenuRecordsTest, ThePauseMenusTextsAreThereInBothLanguages)
{
	std::vector<int> ids = {4111, 4132, 4133, 4136, 4137, 4146, 4147, 4148, 4150, 4151, 4152, 4153, 4157, 4159, 4160, 12311, 12323,
		12400, 12624};
	for (int id = 4163; id <= 4171; ++id)
		ids.push_back(id);
	for (int id = 4180; id <= 4198; ++id)
		ids.push_back(id);
	for (int id = 12357; id <= 12368; ++id)
		ids.push_back(id);
	for (const st::SCarRental& rental : st::kCarRentals)
		ids.push_back(rental.NameId);
	for (int language : {ELANG_ENGLISH, ELANG_FRENCH})
	{
		StringManager strings;
		ASSERT_GE(strings.loadLanguage(language), 0);
		strings.setLanguage(language);
		for (int id : ids)
		{
			const std::string text = strings.getString(id);
			EXPECT_FALSE(text.empty()) << "language " << language << ", text " << id;
			EXPECT_EQ(text.rfind("Message ", 0), std::string::npos) << "a stand-in text: " << id << " " << text;
		}
	}
}

} // namespace packmenurecordstest
