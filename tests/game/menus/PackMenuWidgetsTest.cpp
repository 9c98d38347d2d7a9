// The widgets over the pack's own menu movie: each finds its clip, and showing, filling and
// enabling them reaches only clips, fields and labels the movie has (the player logs any path or
// label it cannot find).
#include "game/menus/MenuWidgetTestSupport.h"

#include "Game/Menus/WidgetAbout.h"
#include "Game/Menus/WidgetAchievement.h"
#include "Game/Menus/WidgetAchievements.h"
#include "Game/Menus/WidgetArrows.h"
#include "Game/Menus/WidgetBlackBox.h"
#include "Game/Menus/WidgetConfirm.h"
#include "Game/Menus/WidgetControls.h"
#include "Game/Menus/WidgetCorruption.h"
#include "Game/Menus/WidgetGameSetting.h"
#include "Game/Menus/WidgetHelp.h"
#include "Game/Menus/WidgetIGMenu.h"
#include "Game/Menus/WidgetLanguage.h"
#include "Game/Menus/WidgetMainMenu.h"
#include "Game/Menus/WidgetMapLegend.h"
#include "Game/Menus/WidgetMission.h"
#include "Game/Menus/WidgetMoney.h"
#include "Game/Menus/WidgetObjective.h"
#include "Game/Menus/WidgetShop.h"
#include "Game/Menus/WidgetStatistics.h"
#include "Game/Menus/WidgetTitle.h"
#include "Game/Menus/WidgetTutoBlock.h"
#include "Game/Menus/WidgetTutorial.h"
#include "Game/Menus/WidgetVolumes.h"
#include "samplepack/MenuMovieContract.h"
#include "samplepack/MenuMovieLayout.h"
#include "samplepack/SampleTown.h"

namespace menu_widgets_test
{

// Each test follows one order: load the pack's movie, build the widgets over Fx, drive them
// through showAndRefresh and their own setters, hide them, then check the log with
// expectNoMissingNames. The widgets come after the load because they look their clips up in the
// movie Fx holds.
class PackMenuWidgets : public MenuWidgetsFixture
{
protected:
	//! The pack's movie in place of the fixture's, with the log emptied.
	bool loadPackMovie()
	{
		// The fixture's movie goes first, and the pack's bytes must be under their name before
		// Load asks for it.
		Fx.Unload();
		Files.add("newmenu.fua", menu_layout::contractMovieBytes());
		const bool loaded = Fx.Load("newmenu.fua");
		// Emptied after the load, so the final check counts only lines logged from the widgets'
		// construction on.
		vecta_test::VectaLog::lines().clear();
		return loaded;
	}
	//! Every widget has its clip and goes through showing, refreshing and its buttons' switches.
	template <std::size_t N>
	void showAndRefresh(MenuWidget* (&all)[N])
	{
		// The ASSERT ends only this helper, not the test, so callers wrap the call in
		// ASSERT_NO_FATAL_FAILURE.
		for (MenuWidget* widget : all)
		{
			ASSERT_NE(widget->getClip(), nullptr);
			widget->show();
			widget->refresh();
			// Disabling comes first, so both switches are exercised and the buttons are left
			// enabled for the steps that follow.
			widget->disableButtons();
			widget->enableButtons();
		}
	}
	//! The facade's and the widgets' lines name what is missing (the fonts' lines are not theirs).
	void expectNoMissingNames()
	{
		// rfind with position 0 can match only at the line's start, so this is a prefix test.
		// ADD_FAILURE does not stop the loop, and one run reports every missing name.
		for (const auto& line : vecta_test::VectaLog::lines())
			if (line.text.rfind("RenderFX", 0) == 0 || line.text.rfind("MenuWidget", 0) == 0)
				ADD_FAILURE() << line.text;
	}
};

TEST_F(PackMenuWidgets, EveryWidgetFindsWhatItLooksUpInThePacksMovie)
{
	ASSERT_TRUE(loadPackMovie());

	WidgetMainMenu mainMenu(&Fx);
	WidgetIGMenu panel(&Fx);
	WidgetArrows arrows(&Fx);
	// The same class is built over two clips, so its lookups are checked in both.
	WidgetConfirm dialog(&Fx, menu_layout::kWidgetClips[21]);
	WidgetConfirm price(&Fx, menu_layout::kWidgetClips[30], true);
	WidgetTitle title(&Fx);
	WidgetHelp help(&Fx);
	WidgetMoney money(&Fx);
	WidgetAchievement achievement(&Fx);
	WidgetBlackBox backdrop(&Fx);
	MenuWidget background(&Fx, menu_layout::kWidgetClips[20]);
	MenuWidget* all[] = {&mainMenu, &panel, &arrows, &dialog, &price, &title, &help, &money, &achievement, &backdrop,
		&background};
	// This has to run before showAndRefresh: it checks that the widgets leave their clips hidden
	// until show is called.
	for (MenuWidget* widget : all)
	{
		ASSERT_NE(widget->getClip(), nullptr);
		EXPECT_FALSE(widget->getClip()->get_visible()) << widget->getClip()->get_name().c_str();
	}
	ASSERT_NO_FATAL_FAILURE(showAndRefresh(all));
	// Button 0 gets false and the others true, so both values of that argument are tried.
	for (int n = 0; n < WidgetMainMenu::kButtonCount; ++n)
		mainMenu.setButton(n, kTextA, n != 0, true);
	for (int n = 0; n < WidgetIGMenu::kButtonCount; ++n)
		panel.setButton(n, kTextB, true);
	panel.setGroupFrame("Show5");
	panel.select(1, false);
	panel.hideButtons();
	// The page index counts from 0 and the text from 1: page 1 of 3 reads "2/3" below.
	arrows.setPageCount(3, 1, false);
	backdrop.setWidth(1);
	backdrop.setWidth(0);
	title.setIcon(nullptr);
	// Refreshed again so that lookups made with the new values are logged too.
	mainMenu.refresh();
	panel.refresh();
	arrows.refresh();
	for (MenuWidget* widget : all)
		widget->hide(true);

	// Checked after hiding, so names that hide looks up count as well. The texts below are also
	// read from hidden widgets.
	expectNoMissingNames();
	EXPECT_EQ(text("widgetMainMenu.btnMain1.text"), "Alpha");
	EXPECT_EQ(text("widgetArrows.text"), "2/3");
}

TEST_F(PackMenuWidgets, TheFrontEndsWidgetsFindWhatTheyLookUpInThePacksMovie)
{
	ASSERT_TRUE(loadPackMovie());

	WidgetVolumes volumes(&Fx);
	WidgetControls controls(&Fx);
	WidgetLanguage language(&Fx);
	WidgetGameSetting setting(&Fx);
	WidgetStatistics statistics(&Fx);
	WidgetAchievements achievements(&Fx);
	WidgetAbout about(&Fx);
	WidgetTutorial tutorial(&Fx);
	WidgetTutoBlock blocking(&Fx);
	MenuWidget* all[] = {&volumes, &controls, &language, &setting, &statistics, &achievements, &about, &tutorial, &blocking};
	ASSERT_NO_FATAL_FAILURE(showAndRefresh(all));
	setting.setTitleText("Title");
	setting.setValueText("Value");
	setting.showOkButton(true);
	setting.showSelector(false);
	achievements.filter(0);
	achievements.refresh();
	about.setTextRange(0, 12);
	// The casts give the braced list one element type; three different pointer types would not
	// deduce.
	for (WidgetScrollList* list : {static_cast<WidgetScrollList*>(&statistics), static_cast<WidgetScrollList*>(&achievements),
			 static_cast<WidgetScrollList*>(&about)})
		list->advance(true);
	for (MenuWidget* widget : all)
		widget->hide(true);

	expectNoMissingNames();
	EXPECT_EQ(text("widgetGameSetting.txtValue"), "Value");
	EXPECT_FALSE(text("widgetVolumes.barMusic.txtVolume").empty()) << "the music volume in its bar";
}

//! The label a clip of the pack's movie shows now, found by its path of names from the top.
std::string packLabel(RenderFX& fx, const std::vector<std::string>& names)
{
	// The description supplies the labels and the player supplies the current frame. This local
	// copy must outlive level and found, which point into it. Give at least one name, as found
	// stays null otherwise.
	const menu_movie::SMenuMovie movie = menu_layout::contractMovie();
	const std::vector<menu_movie::SMenuClip>* level = &movie.top;
	const menu_movie::SMenuClip* found = nullptr;
	std::string path;
	for (const std::string& name : names)
	{
		// Reset at each level, so a missing child is not mistaken for its parent's match.
		found = nullptr;
		for (const menu_movie::SMenuClip& c : *level)
			if (c.name == name)
				found = &c;
		if (found == nullptr)
			return "<no clip " + name + ">";
		level = &found->children;
		// Builds the player's dotted path: "widgetShop" and "btnItem3" give "widgetShop.btnItem3".
		path += (path.empty() ? "" : ".") + name;
	}
	vecta::character* ch = fx.Find(path.c_str());
	// A failed lookup comes back as bracketed text, which the comparing test then prints in place
	// of a label.
	return ch != nullptr ? menu_movie::labelAt(*found, ch->get_current_frame()) : "<not in the movie>";
}

TEST_F(PackMenuWidgets, ThePauseMenusServiceAndMapWidgetsFindWhatTheyLookUpInThePacksMovie)
{
	ASSERT_TRUE(loadPackMovie());

	WidgetShop shop(&Fx);
	WidgetCorruption corruption(&Fx);
	WidgetMission mission(&Fx);
	WidgetObjective objective(&Fx);
	WidgetMapLegend legend(&Fx);
	MenuWidget* all[] = {&shop, &corruption, &mission, &objective, &legend};
	ASSERT_NO_FATAL_FAILURE(showAndRefresh(all));
	// Every item's and every rental's icon, greyed and buyable, on each row.
	std::vector<std::string> icons(std::begin(menu_layout::kShopItemIcons), std::end(menu_layout::kShopItemIcons));
	for (const sample_town::SCarRental& rental : sample_town::kCarRentals)
		icons.emplace_back(rental.Icon);
	for (int row = 0; row < WidgetShop::kRowCount; ++row)
		for (const std::string& icon : icons)
			for (const std::string& label : {icon, icon + "_sel"})
			{
				shop.setRow(row, kTextA, 1250, WidgetShop::kRowShown | WidgetShop::kRowEnabled, label.c_str());
				// There is no refresh in between: setRow itself must move the icon to its label.
				ASSERT_EQ(packLabel(Fx, {"widgetShop", "btnItem" + std::to_string(row), "icon"}), label);
			}
	// Shown without kRowEnabled and with no icon label, the row must rest on "disabled".
	shop.setRow(3, kTextB, 50, WidgetShop::kRowShown, nullptr);
	shop.refresh();
	EXPECT_EQ(text("widgetShop.btnItem3.txtName"), "Bravo");
	EXPECT_EQ(text("widgetShop.btnItem3.txtPrice"), "50");
	EXPECT_EQ(packLabel(Fx, {"widgetShop", "btnItem3"}), "disabled");
	// The badges show the wanted level, 0 to 5.
	for (int level = 5; level >= 0; --level)
	{
		// Frames count from 0, so level 5 is frame 5. Counting down leaves level 0, which the
		// visibility checks after the loop rely on.
		corruption.setWantedLevel(level);
		corruption.refresh();
		vecta::character* badges = Fx.Find("widgetCorruption.badges");
		ASSERT_NE(badges, nullptr);
		EXPECT_EQ(badges->get_current_frame(), level);
	}
	EXPECT_TRUE(visible("widgetCorruption.badges.txtWantedLevel0"));
	EXPECT_FALSE(visible("widgetCorruption.txtPrice"));
	// The contacts' portraits and the tabs' open and close.
	for (const char* contact : menu_layout::kMissionContacts)
	{
		// The portrait is moved through the player directly, and the true result shows that the
		// label exists.
		EXPECT_TRUE(Fx.GotoFrame("widgetMission.iconNPC", contact, false)) << contact;
		EXPECT_EQ(packLabel(Fx, {"widgetMission", "iconNPC"}), contact);
	}
	// The first press opens and the second closes, so both tabs must start closed. Their arrows
	// are opposite: when open, the objective's shows "up" and the legend's "down".
	for (int press = 0; press < 2; ++press)
	{
		RenderFX::Event tab = event("widgetObjective.btnObjective", RenderFX::EVENT_RELEASE);
		objective.onEvent(tab);
		RenderFX::Event legendTab = event("widgetMapLegend.btnLegend", RenderFX::EVENT_RELEASE);
		legend.onEvent(legendTab);
		const bool open = press == 0;
		EXPECT_EQ(packLabel(Fx, {"widgetObjective", "arrow"}), open ? "up" : "down");
		EXPECT_EQ(packLabel(Fx, {"widgetObjective", "btnObjective"}), open ? "open" : "close");
		EXPECT_EQ(packLabel(Fx, {"widgetMapLegend", "arrow"}), open ? "down" : "up");
		EXPECT_EQ(packLabel(Fx, {"widgetMapLegend", "btnLegend"}), open ? "open" : "close");
	}
	// Lines run from 0 to 7, so the last one set is the field txt7 read at the end.
	for (int line = 0; line < 8; ++line)
		legend.setLineText(line, kTextC);
	legend.refresh();
	for (MenuWidget* widget : all)
		widget->hide(true);

	expectNoMissingNames();
	EXPECT_EQ(text("widgetMapLegend.group.txt7"), "Charlie");
}

} // namespace menu_widgets_test
