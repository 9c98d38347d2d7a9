// The bribe tab over a writer-made movie: the panel's badges, lines and button for the wanted
// level and the player's money, and what a press of its button buys.
#include "game/menus/MenuWidgetTestSupport.h"

#include "Game/AI/WantedLevelManager.h"
#include "Game/Menus/CorruptionState.h"
#include "Game/Menus/WidgetCorruption.h"

namespace menu_widgets_test
{
namespace
{

// The returned movie is the shared widget movie plus the one panel this tab needs. The clip and
// field names have to match the paths the tests look up, such as
// widgetCorruption.badges.txtWantedLevel0.
std::vector<SMenuClip> bribeMovie()
{
	using menu_movie::clip;
	using menu_movie::textField;
	std::vector<SMenuClip> movie = widgetMovie();
	SMenuClip badges = clip("badges", {textField("txtWantedLevel0")});
	// The frame index stands for the wanted level and counts from 0, so six frames cover levels 0
	// to 5.
	badges.frames = 6;
	// Inserting before end() - 1 keeps the shared movie's last clip last. It needs that movie to
	// hold at least one clip.
	movie.insert(movie.end() - 1,
		widgetClip("widgetCorruption", {badges, textField("txtTitle"), textField("txtSlash"), textField("txtPrice"),
										   textField("txtValue"), textField("txtPerBadge"), btn("btnCorrupt")}));
	return movie;
}

class BribeService : public MenuWidgetsFixture
{
protected:
	BribeService() : MenuWidgetsFixture(bribeMovie())
	{
		// Each line is an id, a tab and the text. The table has to be written before loadLanguage
		// reads it.
		writeTable("menu.english", "86\tWanted\n87\tNot wanted\n88\tPrice\n89\tper badge\n90\tBribe\n103\tMoney\n");
		Strings->loadLanguage(ELANG_ENGLISH);
		Strings->setLanguage(ELANG_ENGLISH);
		Player::currentPlayer = &Hero;
	}
	~BribeService() override
	{
		// This body runs before Hero and the base fixture are destroyed, so the menus close while
		// the player behind currentPlayer still exists.
		MenuManager::getInstance().closeAllMenus(true);
		PanelMenuState::serviceNote = false;
		WantedLevelManager::destroyInstance();
	}

	//! The tab opened over the given level and money.
	void open(int level, int money, bool unlimited = false)
	{
		// Level and money are set before the push, so the panel already finds them when it opens.
		// A failed ASSERT_EQ here leaves only open(), and the calling test goes on.
		WantedLevelManager::getInstance()->setLevel(level);
		Hero.setMoney(money);
		Hero.setUnlimitedMoney(unlimited);
		MenuManager::getInstance().pushMenu("ServiceCorruption", false);
		ASSERT_EQ(Fx.GetCurrentState(), MenuManager::getInstance().getState("ServiceCorruption"));
	}
	void press()
	{
		// The event goes straight to the current state without asking whether the button is
		// enabled. That lets a test press a disabled button, and even then the event must come
		// back handled.
		RenderFX::Event e = event("widgetCorruption.btnCorrupt", RenderFX::EVENT_RELEASE);
		Fx.GetCurrentState()->OnEvent(e);
		EXPECT_TRUE(e.handled);
	}
	int level() { return WantedLevelManager::getInstance()->getLevel(); }
	int badgeFrame() { return at("widgetCorruption.badges")->get_current_frame(); }

	Player Hero;
};

TEST_F(BribeService, EachPressBuysOneBadgeWhileThereIsOneToBuyAndMoneyToPay)
{
	// At 5000 a badge, two presses take the level from 3 to 1 and the money from 12000 to 2000,
	// which is too little for a third.
	open(3, 12000);
	press();
	press();
	EXPECT_EQ(level(), 1);
	EXPECT_EQ(Hero.getMoney(), 2000);
	EXPECT_EQ(badgeFrame(), 1) << "the panel follows the level";
	EXPECT_EQ(text("widgetMoney.group.txtAmount"), Strings->formatNumber(2000, false, false)) << "the tab refreshed";
	EXPECT_FALSE(enabled("widgetCorruption.btnCorrupt")) << "2000 pays no badge";

	press();
	EXPECT_EQ(level(), 1) << "a press the movie would not send changes nothing";
	EXPECT_EQ(Hero.getMoney(), 2000);
	EXPECT_EQ(Sounds.sounds, (std::vector<int>{97, 96, 96, 96})) << "the tab opens, then every press sounds, a refused one too";
}

TEST_F(BribeService, UnlimitedMoneyBuysBadgesWithoutChargingAndLevelZeroBuysNothing)
{
	open(2, 0, true);
	press();
	EXPECT_EQ(level(), 1);
	EXPECT_EQ(Hero.getMoney(), 0);
	press();
	press();
	EXPECT_EQ(level(), 0) << "nothing below 0";

	MenuManager::getInstance().closeAllMenus(true);
	// Leaving out the third argument turns unlimited money off again, so the unchanged 9000 proves
	// that nothing was bought, not that charging was off.
	open(0, 9000);
	press();
	EXPECT_EQ(level(), 0);
	EXPECT_EQ(Hero.getMoney(), 9000) << "nothing to bribe away costs nothing";
}

TEST_F(BribeService, ThePanelEnablesItsButtonOnlyWhenOneBadgeCanBePaid)
{
	struct SCase
	{
		int money;
		bool unlimited;
		bool enabled;
	};
	// 4999 and 5000 lie on either side of the price, and the last case shows that unlimited money
	// enables the button even at 0.
	for (const SCase& c : {SCase{4999, false, false}, SCase{5000, false, true}, SCase{0, true, true}})
	{
		SCOPED_TRACE(c.money);
		open(2, c.money, c.unlimited);
		EXPECT_EQ(enabled("widgetCorruption.btnCorrupt"), c.enabled);
		EXPECT_EQ(badgeFrame(), 2);
		for (const char* line : {"txtTitle", "txtSlash", "txtPrice", "txtValue", "txtPerBadge"})
			EXPECT_TRUE(visible(std::string("widgetCorruption.") + line)) << line;
		EXPECT_FALSE(visible("widgetCorruption.badges.txtWantedLevel0"));
		EXPECT_EQ(text("widgetCorruption.txtTitle"), "Wanted");
		EXPECT_EQ(text("widgetCorruption.txtSlash"), "/");
		EXPECT_EQ(text("widgetCorruption.txtPrice"), "Price");
		EXPECT_EQ(text("widgetCorruption.txtPerBadge"), "per badge");
		EXPECT_EQ(text("widgetCorruption.txtValue"), Strings->formatNumber(5000, false, false));
		EXPECT_EQ(text("widgetCorruption.btnCorrupt.text"), "Bribe");
		MenuManager::getInstance().closeAllMenus(true);
	}
}

TEST_F(BribeService, AtLevelZeroOnlyTheLevelZeroLineShowsAndTheButtonStaysOff)
{
	// 100000 would pay for twenty badges, so only the level can be what keeps the button off.
	open(0, 100000);
	EXPECT_EQ(badgeFrame(), 0);
	EXPECT_TRUE(visible("widgetCorruption.badges.txtWantedLevel0"));
	EXPECT_EQ(text("widgetCorruption.badges.txtWantedLevel0"), "Not wanted");
	for (const char* line : {"txtTitle", "txtSlash", "txtPrice", "txtValue", "txtPerBadge"})
		EXPECT_FALSE(visible(std::string("widgetCorruption.") + line)) << line;
	EXPECT_FALSE(enabled("widgetCorruption.btnCorrupt"));

	// Enabling the panel's buttons again (a dialog over it closing) keeps the rule.
	MenuManager::getInstance().getWidget(CorruptionState::kCorruptionWidget)->enableButtons();
	EXPECT_FALSE(enabled("widgetCorruption.btnCorrupt"));
}

} // namespace
} // namespace menu_widgets_test
