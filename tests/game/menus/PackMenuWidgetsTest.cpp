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
#include "Game/Menus/WidgetGameSetting.h"
#include "Game/Menus/WidgetHelp.h"
#include "Game/Menus/WidgetIGMenu.h"
#include "Game/Menus/WidgetLanguage.h"
#include "Game/Menus/WidgetMainMenu.h"
#include "Game/Menus/WidgetMoney.h"
#include "Game/Menus/WidgetStatistics.h"
#include "Game/Menus/WidgetTitle.h"
#include "Game/Menus/WidgetTutoBlock.h"
#include "Game/Menus/WidgetTutorial.h"
#include "Game/Menus/WidgetVolumes.h"
#include "samplepack/MenuMovieContract.h"
#include "samplepack/MenuMovieLayout.h"

namespace menu_widgets_test
{

using PackMenuWidgets = MenuWidgetsFixture;

TEST_F(PackMenuWidgets, EveryWidgetFindsWhatItLooksUpInThePacksMovie)
{
	Fx.Unload();
	Files.add("newmenu.fua", menu_layout::contractMovieBytes());
	ASSERT_TRUE(Fx.Load("newmenu.fua"));
	vecta_test::VectaLog::lines().clear();

	WidgetMainMenu mainMenu(&Fx);
	WidgetIGMenu panel(&Fx);
	WidgetArrows arrows(&Fx);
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
	for (MenuWidget* widget : all)
	{
		ASSERT_NE(widget->getClip(), nullptr);
		EXPECT_FALSE(widget->getClip()->get_visible()) << widget->getClip()->get_name().c_str();
	}
	for (MenuWidget* widget : all)
	{
		widget->show();
		widget->refresh();
		widget->disableButtons();
		widget->enableButtons();
	}
	for (int n = 0; n < WidgetMainMenu::kButtonCount; ++n)
		mainMenu.setButton(n, kTextA, n != 0, true);
	for (int n = 0; n < WidgetIGMenu::kButtonCount; ++n)
		panel.setButton(n, kTextB, true);
	panel.setGroupFrame("Show5");
	panel.select(1, false);
	panel.hideButtons();
	arrows.setPageCount(3, 1, false);
	backdrop.setWidth(1);
	backdrop.setWidth(0);
	title.setIcon(nullptr);
	mainMenu.refresh();
	panel.refresh();
	arrows.refresh();
	for (MenuWidget* widget : all)
		widget->hide(true);

	// The facade's and the widgets' lines name what is missing (the fonts' lines are not theirs).
	for (const auto& line : vecta_test::VectaLog::lines())
		if (line.text.rfind("RenderFX", 0) == 0 || line.text.rfind("MenuWidget", 0) == 0)
			ADD_FAILURE() << line.text;
	EXPECT_EQ(text("widgetMainMenu.btnMain1.text"), "Alpha");
	EXPECT_EQ(text("widgetArrows.text"), "2/3");
}

TEST_F(PackMenuWidgets, TheFrontEndsWidgetsFindWhatTheyLookUpInThePacksMovie)
{
	Fx.Unload();
	Files.add("newmenu.fua", menu_layout::contractMovieBytes());
	ASSERT_TRUE(Fx.Load("newmenu.fua"));
	vecta_test::VectaLog::lines().clear();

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
	for (MenuWidget* widget : all)
	{
		ASSERT_NE(widget->getClip(), nullptr);
		widget->show();
		widget->refresh();
		widget->disableButtons();
		widget->enableButtons();
	}
	setting.setTitleText("Title");
	setting.setValueText("Value");
	setting.showOkButton(true);
	setting.showSelector(false);
	achievements.filter(0);
	achievements.refresh();
	about.setTextRange(0, 12);
	for (WidgetScrollList* list : {static_cast<WidgetScrollList*>(&statistics), static_cast<WidgetScrollList*>(&achievements),
			 static_cast<WidgetScrollList*>(&about)})
		list->advance(true);
	for (MenuWidget* widget : all)
		widget->hide(true);

	for (const auto& line : vecta_test::VectaLog::lines())
		if (line.text.rfind("RenderFX", 0) == 0 || line.text.rfind("MenuWidget", 0) == 0)
			ADD_FAILURE() << line.text;
	EXPECT_EQ(text("widgetGameSetting.txtValue"), "Value");
	EXPECT_FALSE(text("widgetVolumes.barMusic.txtVolume").empty()) << "the music volume in its bar";
}

} // namespace menu_widgets_test
