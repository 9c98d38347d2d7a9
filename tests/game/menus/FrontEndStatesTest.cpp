// The front end's states over a writer-made movie: the main menu's story start, question and
// platform views, the information tabs' help pages, Korean chart and share question, the
// achievement pop-up's life and the tutorial boxes' opening and closing.
#include "game/menus/MenuWidgetTestSupport.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Core/AppGlobals.h"
#include "Core/GameDelegate.h"
#include "Core/LifeCycleGlobals.h"
#include "Game/Achievements/AchievementRecords.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/Message.h"
#include "Game/Menus/AchievementState.h"
#include "Game/Menus/WidgetAbout.h"
#include "Game/Menus/WidgetAchievements.h"
#include "Game/Menus/InfoHelpState.h"
#include "Game/Menus/WidgetAchievement.h"
#include "Game/Menus/WidgetArrows.h"
#include "Game/Menus/WidgetConfirm.h"
#include "Game/Menus/WidgetHelp.h"
#include "Game/Menus/WidgetMainMenu.h"
#include "Game/Menus/WidgetTitle.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Story/StoryManager.h"
#include "StateMachine/State.h"
#include "bridge/HostBridge.h"

namespace menu_widgets_test
{
namespace
{

//! The widget movie with the pictures, categories and icons these states name, the Korean chart
//! and the two tutorial boxes.
std::vector<SMenuClip> frontEndMovie()
{
	using menu_movie::clip;
	using menu_movie::textField;
	// The three widgets changed in the loop are looked up by name in the copied base movie; a name
	// that is absent there is passed over without any error.
	std::vector<SMenuClip> movie = widgetMovie();
	for (SMenuClip& c : movie)
	{
		// Assigning children replaces the whole list, so the text field has to be named again
		// beside the icon. The icon's labels are the picture names that labelOf() reads back in
		// the tests.
		if (c.name == "widgetHelp")
			c.children = {textField("text"), clip("icon", {}, {"empty", "controle", "getin", "Attack", "wanted"})};
		else if (c.name == "widgetTitle")
			c.children = {textField("text"), clip("icon", {}, {"story", "discovery", "performance"})};
		else if (c.name == "widgetAchievement")
			c.children = {clip("anim", {textField("txtAchievement"), textField("txtName"),
										   clip("icon", {}, {"achievement01", "achievement07", "achievement12"})})};
	}
	// The about lines over their scroll clip and the tap area (2200 twips, 11 lines of 200).
	std::vector<SMenuClip> lines;
	// Twelve fields, txtAbout0 to txtAbout11, are one more than the 11 lines the tap area covers.
	for (int i = 0; i < 12; ++i)
		lines.push_back(textField("txtAbout" + std::to_string(i)));
	SMenuClip texts = menu_movie::button("btnTexts", 0, 0, {}, 1, 4000, 2200);
	lines.push_back(texts);
	SMenuClip scroll = clip("anim", std::move(lines), {"scroll"});
	scroll.labelFrames = 19;
	movie.push_back(widgetClip("widgetAbout", {scroll}));
	SMenuClip rows = clip("anim", {menu_movie::button("btnScroll", 0, 0, {}, 1, 4000, 4000)}, {"scroll"});
	rows.labelFrames = 69;
	movie.push_back(widgetClip("widgetAchievements", {clip("content", {rows})}));
	movie.push_back(clip("KoreanChart"));
	// Both tutorial boxes share one layout and differ in name alone. The content field sits inside
	// btnScroll, so its path is <name>.group.btnScroll.txtContent.
	const auto box = [](const std::string& name) {
		return widgetClip(name, {clip("group", {textField("txtTitle"), clip("btnScroll", {textField("txtContent")}),
										 clip("arrowUp"), clip("arrowDown"), btn("btnClose"), btn("btnOk")})});
	};
	movie.push_back(box("widgetTutorial"));
	movie.push_back(box("widgetTutoBlock"));
	return movie;
}

//! A game-flow state standing for the main-menu state: it notes that play took over.
struct FrontEndGameState : State
{
	// The counter belongs to the fixture, not to the state, so a test can still read it after the
	// state has been popped. It must outlive the state.
	explicit FrontEndGameState(int* exitsOut) : exits(exitsOut) {}
	void Enter(StateMachine&) override {}
	void Exit(StateMachine&) override { ++*exits; }
	void Update(StateMachine&) override {}
	int* exits;
};

class FrontEndStates : public MenuWidgetsFixture
{
protected:
	// hadStory is read in the initializer list, before a test can create the story, so the
	// destructor can tell a story made here from one that was there already.
	FrontEndStates() : MenuWidgetsFixture(frontEndMovie()), hadStory(StoryManager::peekInstance() != nullptr)
	{
		// The three tables are written before loadLanguage() runs for them. Row 3 of the English
		// one carries the link that the tap test aims at.
		writeTable("about.french", "0\tà propos\n");
		writeTable("about.korean", "0\tabout\n");
		writeTable("about.english", "0\tabout\n3\tVisit http://kestrane.example/news\n");
		Strings = std::make_unique<StringManager>();
		// All three languages are loaded up front so that a test can change with setLanguage()
		// alone; English is the one each test starts in.
		Strings->loadLanguage(ELANG_FRENCH);
		Strings->loadLanguage(ELANG_KOREAN);
		Strings->loadLanguage(ELANG_ENGLISH);
		Strings->setLanguage(ELANG_ENGLISH);
		manager().setStringManager(Strings.get());
		host::HostBridge::Get().Reset();
		ResetLifeCycleGlobals();
		// Zero stands for the front end here. The share-button test sets it to 1 to get the
		// behaviour of play.
		gWorldLoaded = 0;
		gPromotionReady = false;
		gPromotionWaiting = false;
	}
	~FrontEndStates() override
	{
		// Menus close before the game states are popped. Popping may run
		// FrontEndGameState::Exit(), which writes to GameStateExits; that is still valid here
		// because members are destroyed after this body ends.
		MenuManager::getInstance().closeAllMenus(true);
		StateMachine& machine = StateMachine::GetInstance();
		while (machine.GetTopState() != nullptr)
			machine.PopState();
		gMainMenuActive = false;
		gPromotionReady = PromotionReadyBefore;
		gPromotionWaiting = false;
		gWorldLoaded = 0;
		ScriptManager::getInstance()->setCinematicMode(0);
		// Starting the story makes it, and its listener of vehicle events: it goes with the test.
		if (!hadStory)
			StoryManager::destroyInstance();
		else if (StoryManager* story = StoryManager::peekInstance())
			story->getMissionManager().setState(EMS_IDLE);
		// This runs after every test, including those that made no HUD; the pop-up test that
		// creates one relies on it for cleaning up.
		CHudManager::destroy();
		GS3DStuff::ResetServices();
		host::HostBridge::Get().Reset();
		ResetLifeCycleGlobals();
	}

	const bool hadStory;
	MenuManager& manager() { return MenuManager::getInstance(); }
	// Indices used below: 0 main menu, 10 achievement pop-up, 11 achievement list, 13 help, 14
	// about, 15 title, 18 arrows, 21 confirm, 23 tutorial, 24 blocking tutorial. Callers often
	// static_cast the result, so an index that no longer matches its type is undefined behaviour,
	// not a test failure.
	MenuWidget* widget(int index) { return manager().getWidget(index); }
	// With no state on the stack this gives an empty string, so a string comparison fails with a
	// readable message instead of meeting a null.
	const char* top() { return Fx.GetCurrentState() != nullptr ? Fx.GetCurrentState()->GetName() : ""; }
	//! A release on path sent to the top state, as the movie routes it.
	void release(const std::string& path)
	{
		// The event is a named local because it is handed to OnEvent() as an lvalue. A state must
		// be on the stack, as its pointer is not checked.
		RenderFX::Event e = event(path, RenderFX::EVENT_RELEASE);
		Fx.GetCurrentState()->OnEvent(e);
	}
	//! One update of the top state.
	void step(int ms = 34) { Fx.GetCurrentState()->update(ms); }
	//! The open question answered, then the asker's next update.
	void answer(bool yes)
	{
		// A failed ASSERT returns from this helper and not from the calling test, which then goes
		// on with its own checks.
		ASSERT_STREQ(top(), "Confirm");
		release(yes ? "widgetConfirm.btnYes" : "widgetConfirm.btnNo");
		step();
	}
	//! The label the clip at path shows now, the clip found by every step of its path.
	std::string labelOf(const std::string& path)
	{
		// Two trees are used together: the movie description knows the label names, while the live
		// character knows the current frame.
		const std::vector<SMenuClip>* level = &Movie;
		const SMenuClip* found = nullptr;
		std::size_t from = 0;
		while (level != nullptr)
		{
			// For "widgetHelp.icon" the first pass finds the dot at 10, takes "widgetHelp" and
			// moves from to 11; the second finds no dot, takes "icon" and ends the loop.
			const std::size_t dot = path.find('.', from);
			const std::string name = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
			// Cleared on each level, so that a missing child ends as null rather than leaving its
			// parent as the result.
			found = nullptr;
			for (const SMenuClip& c : *level)
				if (c.name == name)
					found = &c;
			if (found == nullptr || dot == std::string::npos)
				break;
			level = &found->children;
			from = dot + 1;
		}
		vecta::character* ch = at(path);
		return found != nullptr && ch != nullptr ? menu_movie::labelAt(*found, ch->get_current_frame()) : "<none>";
	}
	int question() { return static_cast<WidgetConfirm*>(widget(21))->getMessageId(); }
	//! The front end over a stand-in main-menu game state.
	void openFrontEnd()
	{
		StateMachine::GetInstance().PushState(new FrontEndGameState(&GameStateExits));
		gMainMenuActive = true;
		manager().pushMenu("MainMenu", true);
	}
	// The tests need the file to exist and not to be loadable, so its content is plain text.
	void writeSave() { ASSERT_TRUE(Tree.writeHome(Persistence::getSaveFileName(), "not a save")); }

	int GameStateExits = 0;
	// This default initializer runs before the constructor's body sets gPromotionReady to false,
	// so it holds the value from before the test. Moving the capture into the body after that line
	// would lose it.
	bool PromotionReadyBefore = gPromotionReady;
};

TEST_F(FrontEndStates, NewGameAsksOnlyWhenASaveExistsAndYesOrContinueEndTheFrontEnd)
{
	struct SCase
	{
		const char* name;
		bool save;
		const char* button;
		int answer; //!< -1: no question expected; 0 no; 1 yes
		std::vector<int> sounds;
		bool playStarts;
		bool blackout;
	};
	// The sounds are those of the last action: the button itself where no question opens,
	// otherwise the answer. For "new game with a save, yes" the question is 4135, the answer plays
	// 96 and the game state is popped once.
	const SCase cases[] = {
		{"new game without a save starts at once", false, "widgetMainMenu.btnMain1", -1, {96}, true, false},
		{"new game with a save, no", true, "widgetMainMenu.btnMain1", 0, {93}, false, false},
		{"new game with a save, yes", true, "widgetMainMenu.btnMain1", 1, {96}, true, false},
		{"continue", true, "widgetMainMenu.btnMain0", -1, {96}, true, true},
		{"continue without a save is refused", false, "widgetMainMenu.btnMain0", -1, {94}, false, false},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		// One fixture serves all rows, so the save left by an earlier row is removed first. If
		// there is none, remove() just fails and its result is ignored.
		std::remove((Tree.home + Persistence::getSaveFileName()).c_str());
		if (c.save)
			writeSave();
		GameStateExits = 0;
		// Clears the blackout that a previous row may have left, since it is checked below.
		GS3DStuff::ResetServices();
		openFrontEnd();
		auto* buttons = static_cast<WidgetMainMenu*>(widget(0));
		EXPECT_EQ(buttons->isButtonEnabled(0), c.save) << "continue needs a save";
		// Drops whatever opening the menu played, so the list holds what the button causes.
		Sounds.sounds.clear();
		release(c.button);
		if (c.answer >= 0)
		{
			EXPECT_EQ(question(), 4135);
			// Opening the question may have played a sound of its own; clearing again leaves the
			// answer's sound by itself.
			Sounds.sounds.clear();
			answer(c.answer == 1);
		}
		else
		{
			EXPECT_STRNE(top(), "Confirm");
		}
		EXPECT_EQ(Sounds.sounds, c.sounds);
		EXPECT_EQ(GameStateExits, c.playStarts ? 1 : 0) << "the main-menu game state popped";
		// Compares two truths: the state must be 3 for the row that continues, and may be anything
		// except 3 for the others.
		EXPECT_EQ(GS3DStuff::GetBlackoutState() == 3, c.blackout);
		if (!c.playStarts)
		{
			EXPECT_STREQ(top(), "MainMenu");
		}
		manager().closeAllMenus(true);
		while (StateMachine::GetInstance().GetTopState() != nullptr)
			StateMachine::GetInstance().PopState();
	}
}

TEST_F(FrontEndStates, TheOtherButtonsOpenTheTabsAndThePlatformViewsInThePlatformLanguage)
{
	openFrontEnd();
	release("widgetMainMenu.btnMain2");
	EXPECT_STREQ(top(), "OptionVolumes");
	// Back to the main menu, because release() sends to the top state and the next button belongs
	// to that menu.
	manager().popMenu(true);
	release("widgetMainMenu.btnMain3");
	EXPECT_STREQ(top(), "InfoAchievements");
	manager().popMenu(true);

	// Spanish texts are numbered 3 by the game and 4 by the platform; French is 1 for both.
	ASSERT_TRUE(Strings->setLanguage(ELANG_FRENCH));
	Sounds.sounds.clear();
	release("widgetMainMenu.btnTandry");
	EXPECT_EQ(onlineLanguage, 1);
	EXPECT_EQ(Sounds.sounds, std::vector<int>{96});
	EXPECT_STREQ(top(), "MainMenu") << "the menus stay under the view";

	// The promotion button works only while the promotion is ready.
	promotionLanguage = -1;
	Sounds.sounds.clear();
	release("widgetMainMenu.btnMore");
	// The -1 set above is not a language the view is given, so finding it unchanged shows that no
	// promotion view was asked for.
	EXPECT_EQ(promotionLanguage, -1);
	EXPECT_FALSE(gPromotionWaiting);
	EXPECT_TRUE(Sounds.sounds.empty());
	gPromotionReady = true;
	ASSERT_TRUE(Strings->setLanguage(ELANG_KOREAN));
	release("widgetMainMenu.btnMore");
	EXPECT_EQ(promotionLanguage, 0) << "the views know no Korean";
	EXPECT_TRUE(gPromotionWaiting);
	// Neither platform view ends the front end: the game state below is still in place.
	EXPECT_EQ(GameStateExits, 0);
}

TEST_F(FrontEndStates, HelpPagesShowTheirTopicTextAndPicture)
{
	struct SCase
	{
		int presses; //!< on the right arrow since the last row
		int page;
		int title;
		int text;
		const char* picture;
	};
	// Presses add up across the rows: 0, 1, 4, 5, 12, then 13, which wraps to page 0 of 13. Pages
	// 4 and 5 share title 4211, so their texts and pictures are what tell them apart.
	const SCase cases[] = {
		{0, 0, 4203, 4204, "controle"},
		{1, 1, 4206, 4207, "getin"},
		{3, 4, 4211, 4212, "empty"},
		{1, 5, 4211, 4213, "Attack"},
		{7, 12, 4229, 4230, "wanted"},
		{1, 0, 4203, 4204, "controle"}, // the last page wraps to the first
	};
	manager().pushMenu("MainMenu", true);
	manager().pushMenu("InfoHelp", false);
	auto* arrows = static_cast<WidgetArrows*>(widget(18));
	EXPECT_EQ(arrows->getPageCount(), 13);
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.page);
		for (int i = 0; i < c.presses; ++i)
			release("widgetArrows.btnArrowRight");
		EXPECT_EQ(arrows->getPage(), c.page);
		EXPECT_EQ(static_cast<WidgetTitle*>(widget(15))->getTextId(), c.title);
		EXPECT_EQ(static_cast<WidgetHelp*>(widget(13))->getTextId(), c.text);
		EXPECT_EQ(labelOf("widgetHelp.icon"), c.picture);
	}
}

TEST_F(FrontEndStates, TheShareButtonAsksOnlyInPlayAndTheTabKeepsItsPage)
{
	manager().pushMenu("MainMenu", true);
	manager().pushMenu("InfoHelp", false);
	auto* arrows = static_cast<WidgetArrows*>(widget(18));
	// Page 5 is chosen away from 0, so a tab that started over after the question would be
	// noticed.
	for (int i = 0; i < 5; ++i)
		release("widgetArrows.btnArrowRight");
	ASSERT_EQ(arrows->getPage(), 5);

	// In the front end the button only clears the focus.
	Fx.SetFocus(at("widgetIGMenu.btnBack"), 0);
	// Makes sure there was a focus to lose; otherwise the null check after the release would prove
	// nothing.
	ASSERT_NE(Fx.GetFocus(0), nullptr);
	release("widgetIGMenu.groupBoutons.btnMenu4");
	EXPECT_STREQ(top(), "InfoHelp");
	EXPECT_EQ(Fx.GetFocus(0), nullptr);

	struct SCase
	{
		int missionState;
		bool yes;
		int question;
		std::vector<int> sounds;
		bool shared;
	};
	// The mission state picks the question, 4132 when idle and 4133 when running. The first row
	// answers no and must send nothing; the second answers yes and must send one request.
	const SCase cases[] = {
		{EMS_IDLE, false, 4132, {93}, false},
		{EMS_RUNNING, true, 4133, {96}, true},
	};
	gWorldLoaded = 1;
	// French differs from the fixture's English, so finding lg=FR in the request shows that the
	// current language was used and not the starting one.
	ASSERT_TRUE(Strings->setLanguage(ELANG_FRENCH));
	// The share request goes out through the launched delegate to the bridge's requests.
	GameDelegate delegate{0, nullptr};
	delegate.DidFinishLaunchingWithOptions();
	host::HostBridge& bridge = host::HostBridge::Get();
	// The connection is scripted to fail, as the test needs no reply: it looks at the URL that was
	// requested.
	bridge.connectionScript = host::HostBridge::ECS_FAIL;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.question);
		StoryManager::getInstance()->getMissionManager().setState(static_cast<E_MISSION_STATE>(c.missionState));
		release("widgetIGMenu.groupBoutons.btnMenu4");
		EXPECT_EQ(question(), c.question);
		Sounds.sounds.clear();
		// Emptied after the question has opened, so the count below belongs to the answer.
		bridge.requestedUrls.clear();
		answer(c.yes);
		EXPECT_STREQ(top(), "InfoHelp");
		EXPECT_EQ(Sounds.sounds, c.sounds);
		// A fatal check, because the next step reads element 0.
		ASSERT_EQ(bridge.requestedUrls.size(), c.shared ? 1u : 0u);
		if (c.shared)
		{
			EXPECT_NE(bridge.requestedUrls[0].find("&lg=FR&"), std::string::npos) << "in the current language";
		}
		EXPECT_EQ(arrows->getPage(), 5) << "back from the question the page stays";
		EXPECT_EQ(static_cast<WidgetHelp*>(widget(13))->getTextId(), 4213);
	}
}

TEST_F(FrontEndStates, TheKoreanChartShowsInTheAboutTabOnlyInKoreanAndGoesWithTheTab)
{
	for (const int language : {ELANG_ENGLISH, ELANG_KOREAN})
	{
		SCOPED_TRACE(language);
		// The language is set before the tab opens, so the chart's visibility is checked for a tab
		// opened in that language.
		ASSERT_TRUE(Strings->setLanguage(language));
		manager().pushMenu("MainMenu", true);
		manager().pushMenu("InfoAbout", false);
		EXPECT_EQ(visible("KoreanChart"), language == ELANG_KOREAN);
		EXPECT_EQ(static_cast<WidgetArrows*>(widget(18))->getPageCount(), 2);
		EXPECT_EQ(widget(14)->getOwner(), manager().getState("InfoAbout"));
		// Leaves through the tab button rather than by closing the menus, so the chart must be
		// hidden by the change of tab. The Korean pass is the one where it was showing.
		release("widgetIGMenu.groupBoutons.btnMenu2");
		EXPECT_STREQ(top(), "InfoHelp");
		EXPECT_FALSE(visible("KoreanChart"));
		manager().closeAllMenus(true);
	}
}

TEST_F(FrontEndStates, ATappedAboutLinkOpensOnlyAfterYes)
{
	manager().pushMenu("MainMenu", true);
	manager().pushMenu("InfoAbout", false);
	// openedUrls is not cleared between the passes, so no goes first: the list must still be empty
	// then, and hold exactly one entry after yes.
	for (const bool yes : {false, true})
	{
		SCOPED_TRACE(yes);
		// Line 3 of 11 in the tap area holds the link.
		RenderFX::Event tap = event("widgetAbout.anim.btnTexts", RenderFX::EVENT_RELEASE);
		tap.y = 3.5f * 200.0f;
		Fx.GetCurrentState()->OnEvent(tap);
		ASSERT_STREQ(top(), "Confirm");
		EXPECT_EQ(question(), 4132);
		Sounds.sounds.clear();
		answer(yes);
		EXPECT_STREQ(top(), "InfoAbout");
		EXPECT_EQ(Sounds.sounds, std::vector<int>{yes ? 96 : 93});
		// The whole text of row 3 is expected, with the word before the address, not the address
		// alone.
		EXPECT_EQ(host::HostBridge::Get().openedUrls,
			yes ? std::vector<std::string>{"Visit http://kestrane.example/news"} : std::vector<std::string>{});
	}
}

TEST_F(FrontEndStates, TheMoviesRowCommandSkipsARowTheFirstTimeOnly)
{
	manager().pushMenu("MainMenu", true);
	manager().pushMenu("InfoAbout", false);
	auto* about = dynamic_cast<WidgetAbout*>(widget(14));
	ASSERT_NE(about, nullptr);
	// Positions are compared with the one found on opening, so the test does not depend on where
	// the list starts.
	const int first = about->getFirstPosition();
	Fx.GetCurrentState()->OnFSCommand("UpdateStatistics", "");
	EXPECT_EQ(about->getFirstPosition(), first) << "another list's command";
	Fx.GetCurrentState()->OnFSCommand("UpdateAbout", "");
	// The first command moves two rows, the ordinary one and the skipped one; the next moves one,
	// which makes three in all.
	EXPECT_EQ(about->getFirstPosition(), first + 2);
	Fx.GetCurrentState()->OnFSCommand("UpdateAbout", "");
	EXPECT_EQ(about->getFirstPosition(), first + 3);

	// Leaving and coming back does not skip again.
	release("widgetIGMenu.groupBoutons.btnMenu2");
	release("widgetIGMenu.groupBoutons.btnMenu3");
	ASSERT_STREQ(top(), "InfoAbout");
	// Read afresh, since the position may have changed on the way back; what matters is that the
	// next command adds 1 and not 2.
	const int back = about->getFirstPosition();
	Fx.GetCurrentState()->OnFSCommand("UpdateAbout", "");
	EXPECT_EQ(about->getFirstPosition(), back + 1);
}

TEST_F(FrontEndStates, TheAchievementsTabTitlesEachCategoryAndClearsTheIconOnLeaving)
{
	manager().pushMenu("MainMenu", true);
	manager().pushMenu("InfoAchievements", false);
	auto* title = static_cast<WidgetTitle*>(widget(15));
	// The fourth entry repeats the first: after three categories the right arrow wraps round.
	const std::pair<int, const char*> expected[] = {{12458, "story"}, {12471, "discovery"}, {12478, "performance"},
		{12458, "story"}};
	auto* list = dynamic_cast<WidgetAchievements*>(widget(11));
	ASSERT_NE(list, nullptr);
	int page = 0;
	for (const auto& [id, frame] : expected)
	{
		// The expected category runs 0, 1, 2, 0. The arrow is released at the end of each pass, so
		// the first check sees the page the tab opened on.
		EXPECT_EQ(list->getCategory(), page++ % 3) << "the list shows the page's category";
		EXPECT_EQ(title->getTextId(), id);
		EXPECT_EQ(labelOf("widgetTitle.icon"), frame);
		release("widgetArrows.btnArrowRight");
	}
	manager().popMenu(true);
	// Four presses leave the tab on its second page, so there was an icon to clear before the menu
	// was popped.
	EXPECT_EQ(labelOf("widgetTitle.icon"), "") << "back to the first frame, before the labels";
	EXPECT_EQ(widget(18)->getOwner(), nullptr);
}

TEST_F(FrontEndStates, ThePopUpShowsItsAchievementAndLivesFiveSecondsAndOneFrame)
{
	AchievementRecord record;
	record.titleTextId = kTextB;
	// The first pair spells out its type so that the second, in bare braces, can be converted to
	// it. Two numbers show that the icon follows the record and is not left over from the first
	// set-up.
	for (const auto& [number, frame] : {std::pair<int, const char*>{7, "achievement07"}, {12, "achievement12"}})
	{
		record.number = number;
		// The pop-up is filled before its menu is pushed, and the icon can already be checked at
		// this point.
		manager().setupAchievementPopup(record);
		EXPECT_EQ(labelOf("widgetAchievement.anim.icon"), frame);
	}
	Sounds.sounds.clear();
	manager().pushMenu("Achievement", true);
	EXPECT_EQ(Sounds.sounds, std::vector<int>{105});
	EXPECT_EQ(text("widgetAchievement.anim.txtName"), "Bravo");
	EXPECT_EQ(widget(10)->getOwner(), manager().getState("Achievement"));
	// Five updates of 1000 ms use up the five seconds exactly. The pop-up still stands after them
	// and goes in the following update, however short, here 1 ms.
	for (int second = 1; second <= 5; ++second)
		step(1000);
	EXPECT_STREQ(top(), "Achievement") << "still up with no time left";
	Sounds.sounds.clear();
	step(1);
	EXPECT_EQ(manager().getMenuDepth(), 0);
	EXPECT_TRUE(Sounds.sounds.empty()) << "it leaves silently";
	EXPECT_EQ(widget(10)->getOwner(), nullptr);
}

TEST_F(FrontEndStates, ThePopUpGivesWayAtOnceToMessagesCutScenesAndMissionPhases)
{
	CHudManager* hud = CHudManager::create();
	hud->init();
	// The message case below uses this pointer unchecked, so the test stops here if the HUD did
	// not provide it.
	ASSERT_NE(hud->getMessage(10), nullptr);
	struct SCase
	{
		const char* name;
		// A plain function pointer takes only lambdas without captures, which is why each case
		// fetches its singleton again instead of using hud.
		void (*set)(bool on);
	};
	const SCase cases[] = {
		{"a HUD message", [](bool on) {
			 Message* message = CHudManager::getInstance()->getMessage(10);
			 if (on)
				 message->show(4101, 3000);
			 else
				 message->hide(true);
		 }},
		{"a cut-scene", [](bool on) { ScriptManager::getInstance()->setCinematicMode(on ? 1 : 0); }},
		{"a mission's title", [](bool on) {
			 StoryManager::getInstance()->getMissionManager().setState(on ? EMS_TITLE : EMS_IDLE);
		 }},
	};
	// The control case: with a mission merely running the pop-up survives an update, so the
	// closings below come from the condition that was switched on.
	StoryManager::getInstance()->getMissionManager().setState(EMS_RUNNING);
	manager().pushMenu("Achievement", true);
	step();
	EXPECT_STREQ(top(), "Achievement") << "a running mission leaves it up";
	manager().closeAllMenus(true);
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The pop-up is up before the condition starts, and a single 34 ms update must remove it,
		// long before its own time runs out.
		manager().pushMenu("Achievement", true);
		c.set(true);
		step();
		EXPECT_EQ(manager().getMenuDepth(), 0);
		// Switched off again so that the next case is tested by its own condition alone. Closing
		// the menus afterwards matters when a case failed and left the pop-up open.
		c.set(false);
		manager().closeAllMenus(true);
	}
}

TEST_F(FrontEndStates, ClosingATutorialTakesDownEverythingAboveItAndSounds)
{
	// The texts are set before the tutorial opens.
	manager().setTutorialTexts(kTextA, kTextB);
	Sounds.sounds.clear();
	manager().pushMenu("MainMenu", true);
	manager().openTutorial();
	EXPECT_EQ(Sounds.sounds, std::vector<int>{106});
	EXPECT_EQ(widget(23)->getOwner(), manager().getState("Tutorial"));
	manager().pushMenu("OptionVolumes", true);
	manager().pushMenu("Confirm", true);

	// The box the player closed reports code 1 to the tutorial below the other menus.
	Sounds.sounds.clear();
	// The report goes straight to the tutorial's state, which is not the top one. Of four open
	// menus, the tutorial and the two above it close and the main menu remains.
	EXPECT_TRUE(manager().getState("Tutorial")->onWidgetEvent(widget(23), 1));
	EXPECT_STREQ(top(), "MainMenu");
	EXPECT_EQ(manager().getMenuDepth(), 1);
	// One closing sound is expected although three menus went down.
	EXPECT_EQ(Sounds.sounds, std::vector<int>{107});
	EXPECT_FALSE(manager().isTutorialOpen());

	// The blocking box's OK pops it alone; its other reports do nothing.
	manager().pushMenu("OptionVolumes", true);
	manager().pushMenu("BlockingTutorial", true);
	MenuState* blocking = manager().getState("BlockingTutorial");
	EXPECT_EQ(widget(24)->getOwner(), blocking);
	Sounds.sounds.clear();
	// Report 0 is tried first, while the box is still open; the single 107 at the end shows that
	// it made no sound.
	EXPECT_FALSE(blocking->onWidgetEvent(widget(24), 0));
	EXPECT_TRUE(blocking->onWidgetEvent(widget(24), 1));
	EXPECT_STREQ(top(), "OptionVolumes");
	EXPECT_EQ(Sounds.sounds, std::vector<int>{107});
}

} // namespace
} // namespace menu_widgets_test
