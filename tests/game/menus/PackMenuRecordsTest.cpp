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
#include "Game/Player/Player.h"
#include "Game/Menus/CarRentalState.h"
#include "Game/Menus/CarRentalTable.h"
#include "Game/Menus/ChapterScriptTable.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetArrows.h"
#include "Game/Menus/WidgetShop.h"
#include "fixtures/LogCapture.h"
#include "game/SamplePackFixture.h"
#include "game/support/PackMenus.h"
#include "samplepack/SampleTown.h"

// Named after the file: the tests share unity batches.
namespace packmenurecordstest
{
namespace st = sample_town;

//! The pack folder, where the game's readers find their files.
std::string packFolder()
{
	// Asking for a one-letter file name and dropping that letter leaves just the folder part of
	// the path.
	std::string folder = samplePackPath("x");
	folder.pop_back();
	return folder;
}

class PackMenuRecordsTest : public ::testing::Test
{
protected:
	// The tables' load() calls take no path, so the data folder has to be set before a test body
	// runs.
	PackMenuRecordsTest() { roots.SetDataDir(packFolder().c_str()); }

	brix::Fs roots;
};

TEST_F(PackMenuRecordsTest, TheRentalsNameThePacksVehiclesOnTwoPages)
{
	CarRentalTable table;
	// The capture must exist before load(), or warnings logged while reading would be missed.
	LogCapture log;
	ASSERT_TRUE(table.load()) << log.text();
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 0u) << log.text();
	ASSERT_EQ(table.getCount(), 5) << "four on the first page, one on the second";
	// Used as a set: each rental's template must be one of these, in whatever order the file lists
	// them.
	const std::vector<int> vehicles = {st::kCarSedanIndex, st::kCarTaxiIndex, st::kCarPoliceIndex, st::kBikeIndex,
		st::kRaceCarIndex};
	// The lowest price starts far above the real ones and the highest at 0, so the first rental
	// replaces both.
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
		// Comparing with earlier entries only checks each pair of rentals once.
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
	// Indexed by group: group 0 holds two scripts, groups 1 to 4 are empty, groups 5 and 6 hold
	// one each. The second mission's script appears in both group 0 and group 5. Three groups have
	// entries, which meets the minimum of two checked at the end.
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
	// Text ids that the menus show. The loops below add three unbroken ranges, both ends included,
	// and then the rentals' names.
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
		// A new manager for each language, so a text missing in French cannot be covered by the
		// English one loaded before it.
		StringManager strings;
		ASSERT_GE(strings.loadLanguage(language), 0);
		strings.setLanguage(language);
		for (int id : ids)
		{
			const std::string text = strings.getString(id);
			EXPECT_FALSE(text.empty()) << "language " << language << ", text " << id;
			// A search from the end limited to position 0 matches only at the start, so a text
			// with "Message " further in still passes.
			EXPECT_EQ(text.rfind("Message ", 0), std::string::npos) << "a stand-in text: " << id << " " << text;
		}
	}
}

//! The label the icon of a shop row of the pack's movie shows now.
std::string rowIcon(int row)
{
	const menu_movie::SMenuMovie movie = menu_layout::contractMovie();
	const menu_movie::SMenuClip* shop = menu_movie::findClip(movie.top, "widgetShop");
	const menu_movie::SMenuClip* item = shop != nullptr ? menu_movie::findClip(shop->children, "btnItem" + std::to_string(row)) : nullptr;
	const menu_movie::SMenuClip* icon = item != nullptr ? menu_movie::findClip(item->children, "icon") : nullptr;
	const std::string path = "widgetShop.btnItem" + std::to_string(row) + ".icon";
	vecta::character* ch = MenuManager::getInstance().getMenuFX()->Find(path.c_str());
	return icon != nullptr && ch != nullptr ? menu_movie::labelAt(*icon, ch->get_current_frame()) : "<none>";
}

TEST_F(PackMenuRecordsTest, TheMenuSetUpReadsThePacksRentalsIntoTheRentalMenusTwoPages)
{
	StringManager strings;
	strings.loadLanguage(ELANG_ENGLISH);
	strings.setLanguage(ELANG_ENGLISH);
	Player buyer;
	// The amount lies between the two pages: it covers each of the first four rentals but not the
	// fifth, which costs 1500.
	buyer.setMoney(1000);
	// A plain pointer to a local object, so it is set back to null at the end, once the menus in
	// the inner block are gone.
	Player::currentPlayer = &buyer;
	{
		menus_test::SPackMenus menus;
		MenuManager& manager = MenuManager::getInstance();
		manager.setStringManager(&strings);
		ASSERT_EQ(manager.getCarRentals().getCount(), 5) << "read at set-up";
		manager.pushMenu("ServiceCarRental", false);
		auto* rental = dynamic_cast<CarRentalState*>(manager.getMenuFX()->GetCurrentState());
		auto* shop = dynamic_cast<WidgetShop*>(manager.getWidget(3));
		auto* pages = dynamic_cast<WidgetArrows*>(manager.getWidget(MenuManager::kArrowsWidget));
		ASSERT_TRUE(rental != nullptr && shop != nullptr && pages != nullptr);
		// Five rentals at four rows a page need two pages, the second holding a single entry.
		EXPECT_EQ(pages->getPageCount(), 2);
		EXPECT_EQ(std::string(manager.getMenuFX()->GetText(manager.getMenuFX()->Find("widgetShop.btnItem0.txtName"))), "Scooter");
		for (int row = 0; row < WidgetShop::kRowCount; ++row)
		{
			SCOPED_TRACE(row);
			EXPECT_EQ(shop->getRowText(row), st::kCarRentals[row].NameId);
			// 7 and 6 differ only in the lowest bit, which is set when the player can pay for the
			// rental. The icon follows it: "_sel" is added to the name for an affordable row, and
			// the bare name is used for one too dear.
			EXPECT_EQ(shop->getRowFlags(row), 7) << "1000 pays each of the first page";
			EXPECT_EQ(rowIcon(row), std::string(st::kCarRentals[row].Icon) + "_sel");
		}
		// The second page: the police car alone, too dear, its icon greyed.
		ASSERT_TRUE(menus_test::releaseOn("widgetArrows.btnArrowRight"));
		EXPECT_EQ(pages->getPage(), 1);
		// Page 1 starts at rental 1 * 4 + 0 = 4, so the first row now shows the fifth entry and
		// the other rows have nothing to show.
		EXPECT_EQ(shop->getRowText(0), st::kCarRentals[4].NameId);
		EXPECT_EQ(shop->getRowFlags(0), 6);
		EXPECT_EQ(rowIcon(0), st::kCarRentals[4].Icon);
		for (int row = 1; row < WidgetShop::kRowCount; ++row)
			EXPECT_FALSE(menus_test::clipVisible(("widgetShop.btnItem" + std::to_string(row)).c_str())) << row;
		manager.closeAllMenus(true);
		// The manager outlives this test, so it must let go of the local string manager before
		// that is destroyed.
		manager.setStringManager(nullptr);
	}
	Player::currentPlayer = nullptr;
}

} // namespace packmenurecordstest
