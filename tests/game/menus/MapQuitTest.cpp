// The pause map's quit to the main menu over a writer-made movie, with the pause state on the game
// state machine: the steps and sounds of the sequence, in order, with and without a running mission, what
// the world looks like at its saves and at its end, and the map-action byte the pause state reads.
#include "game/menus/MenuWidgetTestSupport.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Core/AppGlobals.h"
#include "Core/Application.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Menus/ConfirmState.h"
#include "Game/Menus/IMapQuitObserver.h"
#include "Game/Menus/MapMenuState.h"
#include "Game/Menus/WidgetObjective.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/States/GSMainMenu.h"
#include "Game/States/GSMap.h"
#include "Game/Story/StoryManager.h"
#include "IO/Audio/ISoundObserver.h"
#include "IO/Audio/SoundManager.h"
#include "StateMachine/State.h"
#include "StateMachine/StateMachine.h"
#include "game/audio/SoundTestSupport.h"
#include "game/support/KeptStoryScripts.h"
#include "game/support/RecordedMenuSteps.h"
#include "samplepack/MenuMovieLayout.h"

namespace menu_widgets_test
{
namespace
{
//! Play under the pause: a state that does nothing.
struct SPlay : State
{
	void Enter(StateMachine&) override {}
	void Exit(StateMachine&) override {}
	void Update(StateMachine&) override {}
};

//! What the world looked like when one step of the quit started.
struct SProbe
{
	std::string call;
	int menuDepth = 0;
	bool pausedOnTop = false;
	bool mainMenuOnTop = false;
	int exclusive = 0;
	std::size_t recordedVariables = 0;
	bool sideMissionEnded = false;
	//! The chapter the scripts last restarted at (-2: none since the fixture began).
	int restartChapter = -2;
	//! Whether the main menu's story script (80) runs.
	bool quitScriptStarted = false;
};

//! The widget movie with the 23 HUD text fields of play under "Texts".
std::vector<SMenuClip> movieWithHudTexts()
{
	std::vector<SMenuClip> movie = widgetMovie();
	std::vector<SMenuClip> fields;
	for (const auto& field : menu_layout::kHudFields)
		fields.push_back(menu_movie::textField(field.Name));
	movie.push_back(menu_movie::clip("Texts", fields));
	return movie;
}

class MapQuit : public MenuWidgetsFixture, public IMapQuitObserver, public ISoundObserver
{
protected:
	MapQuit() : MenuWidgetsFixture(movieWithHudTexts())
	{
		writeTable("menu.english", "36\tQuit?\n37\tQuit the mission?\n95\tNo mission\n");
		Strings->loadLanguage(ELANG_ENGLISH);
		Application::ForgetInstance();
		soundtest::resetAudio();
		GS3DStuff::ResetServices();
		Hud = CHudManager::create();
		SideMissionManager::createInstance();
		ScriptManager::getInstance()->reset();
		Scripts.emplace(82);
		Player::currentPlayer = Player::mainPlayer = &Hero;
		MapMenuState::setQuitObserver(this);
		SoundManager::setObserver(this);
		// The interface sounds go to the menus' recording output, not the sound manager.
		Sounds.forward = [this](int id) { note("sound " + std::to_string(id)); };
		StateMachine::GetInstance().PushState(new SPlay());
	}
	~MapQuit() override
	{
		MapMenuState::setQuitObserver(nullptr);
		SoundManager::setObserver(nullptr);
		StateMachine& machine = StateMachine::GetInstance();
		while (machine.GetStateCount() > 0)
			machine.PopState();
		MenuManager::getInstance().closeAllMenus(true);
		missions().clear();
		Scripts.reset();
		MenuManager::getInstance().setMainMenuSeen(false);
		SideMissionManager::destroyInstance();
		CHudManager::destroy();
		GS3DStuff::ResetServices();
		SoundManager::destroyInstance();
		soundtest::resetAudio();
		Persistence::clearRecordedVariables();
		Player::mainPlayer = nullptr;
		gMainMenuActive = false;
	}
	static MissionManager& missions() { return StoryManager::getInstance()->getMissionManager(); }
	static MapMenuState& map() { return *static_cast<MapMenuState*>(MenuManager::getInstance().getState("Map")); }

	void stepStarts(E_MAP_QUIT_STEP step) override { note(MapQuitStepNames[step]); }
	// The quit's sounds are fire-and-forget plays.
	void played(int id) override { note("sound " + std::to_string(id)); }
	void playedOnSlot(int, bool) override {}
	void playedExclusive(int) override {}
	void stopped(int, int, float) override {}

	void note(const std::string& call)
	{
		SProbe p;
		p.call = call;
		p.menuDepth = MenuManager::getInstance().getMenuDepth();
		State* top = StateMachine::GetInstance().GetTopState();
		p.pausedOnTop = dynamic_cast<GSMap*>(top) != nullptr;
		p.mainMenuOnTop = dynamic_cast<GSMainMenu*>(top) != nullptr;
		p.exclusive = SoundManager::getExclusiveCount();
		p.recordedVariables = Persistence::recordedVariableIndices().size();
		p.sideMissionEnded = count("end side mission") > 0;
		p.restartChapter = ScriptManager::getInstance()->getLastRestartChapter();
		p.quitScriptStarted = Scripts && (*Scripts)[80].isStarted();
		Probes.push_back(p);
	}
	int count(const std::string& call) const
	{
		return static_cast<int>(std::count_if(Probes.begin(), Probes.end(), [&](const SProbe& p) { return p.call == call; }));
	}
	std::vector<std::string> steps() const
	{
		std::vector<std::string> found;
		for (const SProbe& p : Probes)
			found.push_back(p.call);
		return found;
	}
	const SProbe* probe(const std::string& call, int nth = 0) const
	{
		for (const SProbe& p : Probes)
			if (p.call == call && nth-- == 0)
				return &p;
		return nullptr;
	}

	//! Pause, wait out the block, quit and answer "yes"; the next map update runs the sequence.
	void pauseAndQuit()
	{
		StateMachine::GetInstance().PushState(new GSMap());
		// The fade to black, then the map menu.
		StateMachine::GetInstance().Update(GSMap::kFadeOutMs);
		ASSERT_EQ(Fx.GetCurrentState(), &map());
		map().update(MapMenuState::kInputBlockMs);
		RenderFX::Event quit = event("widgetIGMenu.groupBoutons.btnMenu3", RenderFX::EVENT_RELEASE);
		map().OnEvent(quit);
		RenderFX::Event yes = event("widgetConfirm.btnYes", RenderFX::EVENT_RELEASE);
		Fx.GetCurrentState()->OnEvent(yes);
		ASSERT_EQ(Fx.GetCurrentState(), &map());
		SoundManager::getInstance()->beginExclusive();
		Persistence::recordVariable(3, 5);
		Hero.health = 20;
		Hero.setOutfit(1, false);
		Probes.clear();
		map().update(16);
	}

	CHudManager* Hud = nullptr;
	Player Hero;
	//! The quit starts story script 80; the main menu's own state starts 81.
	std::optional<KeptStoryScripts> Scripts;
	//! What the quit does to the menu stack.
	RecordedMenuSteps MenuSteps;
	std::vector<SProbe> Probes;
};

TEST_F(MapQuit, OutsideAMissionTheGameIsSavedBeforeAndAfterPlayIsPutAway)
{
	pauseAndQuit();
	const std::vector<std::string> expected = {"sound 96", "save",
		"end side mission", "close menus", "sound 100",
		"save"};
	EXPECT_EQ(steps(), expected);
	// The main menu's story script starts after the second save.
	ASSERT_NE(probe("save", 1), nullptr);
	EXPECT_FALSE(probe("save", 1)->quitScriptStarted);
	EXPECT_TRUE((*Scripts)[80].isStarted());
	EXPECT_EQ(ScriptManager::getInstance()->getLastRestartChapter(), -2) << "no chapter restart outside a mission";

	const SProbe* first = probe("save", 0);
	ASSERT_NE(first, nullptr);
	EXPECT_GT(first->menuDepth, 0) << "saved while the map is still open";
	EXPECT_FALSE(first->sideMissionEnded);
	EXPECT_TRUE(first->pausedOnTop);
	const SProbe* second = probe("save", 1);
	ASSERT_NE(second, nullptr);
	EXPECT_EQ(second->menuDepth, 0);
	EXPECT_FALSE(second->pausedOnTop) << "the pause state left before the second save";
	EXPECT_FALSE(second->mainMenuOnTop) << "the main menu comes after it";
	EXPECT_EQ(second->exclusive, 0) << "exclusive sound ended first";
	EXPECT_EQ(second->recordedVariables, 1u) << "the save still writes the variable replays";

	StateMachine& machine = StateMachine::GetInstance();
	EXPECT_NE(dynamic_cast<GSMainMenu*>(machine.GetTopState()), nullptr);
	EXPECT_EQ(machine.GetStateCount(), 2) << "the pause state is gone, play is under the main menu";
	EXPECT_TRUE(Persistence::recordedVariableIndices().empty());
	EXPECT_TRUE(Persistence::recordedVariableValues().empty());
	EXPECT_EQ(Hero.health, Hero.maxHealth);
	EXPECT_EQ(Hero.getOutfit(), 0);
	EXPECT_EQ(Hero.getSelectedWeapon(), 1);
	EXPECT_FALSE(gMapMenuOpen);
	EXPECT_EQ(MenuSteps.count("push MainMenu silent"), 1);
}

// Every slot is hidden on its own: the pause state's exit shows the clip that holds them again, and
// none of play's texts may come back with it over the main menu.
TEST_F(MapQuit, NoTextOfPlayIsLeftInAnyHudSlotOverTheMainMenu)
{
	MenuManager& menus = MenuManager::getInstance();
	int shown = 0;
	for (int slot = 0; slot < MenuManager::kHudTextSlots; ++slot)
		shown += menus.setHudTextId(slot, 36) ? 1 : 0;
	ASSERT_GT(shown, 0) << "the movie has slots to show texts in";
	pauseAndQuit();
	ASSERT_NE(dynamic_cast<GSMainMenu*>(StateMachine::GetInstance().GetTopState()), nullptr);
	for (int slot = 0; slot < MenuManager::kHudTextSlots; ++slot)
	{
		EXPECT_EQ(menus.getHudText(slot), nullptr) << slot;
		EXPECT_EQ(menus.getHudTextId(slot), -1) << slot;
	}
	EXPECT_EQ(menus.getShownHudTextCount(), 0);
}

TEST_F(MapQuit, DuringAMissionTheChapterRestartsInsteadOfTheFirstSave)
{
	missions().setState(EMS_RUNNING);
	pauseAndQuit();
	const std::vector<std::string> expected = {"sound 96",
		"end side mission", "close menus", "sound 100",
		"save"};
	EXPECT_EQ(steps(), expected);
	// The chapter restart comes between the sound and the end of the side mission.
	ASSERT_NE(probe("end side mission"), nullptr);
	EXPECT_EQ(probe("sound 96")->restartChapter, -2);
	EXPECT_EQ(probe("end side mission")->restartChapter, -1);
	EXPECT_EQ(count("save"), 1) << "one save, after the reset";
	EXPECT_FALSE(probe("save")->quitScriptStarted) << "the main menu's script starts after it";
	EXPECT_NE(missions().getState(), EMS_RUNNING);
	EXPECT_TRUE((*Scripts)[80].isStarted());
	EXPECT_NE(dynamic_cast<GSMainMenu*>(StateMachine::GetInstance().GetTopState()), nullptr);
}

TEST_F(MapQuit, AMapMenuWithoutThePauseStateOnlyClosesTheMenus)
{
	MenuManager::getInstance().pushMenu("Map", false);
	map().update(MapMenuState::kInputBlockMs);
	RenderFX::Event quit = event("widgetIGMenu.groupBoutons.btnMenu3", RenderFX::EVENT_RELEASE);
	map().OnEvent(quit);
	RenderFX::Event yes = event("widgetConfirm.btnYes", RenderFX::EVENT_RELEASE);
	Fx.GetCurrentState()->OnEvent(yes);
	map().update(16);
	StateMachine& machine = StateMachine::GetInstance();
	EXPECT_EQ(machine.GetStateCount(), 1) << "no second main menu over whatever runs";
	EXPECT_EQ(MenuManager::getInstance().getMenuDepth(), 0);
	EXPECT_EQ(count("save"), 2);
}

TEST_F(MapQuit, TheObjectiveTabShowsTheRunningObjectiveOrNoMission)
{
	WidgetObjective* objective = static_cast<WidgetObjective*>(MenuManager::getInstance().getWidget(2));
	ASSERT_NE(objective, nullptr);
	struct SCase
	{
		E_MISSION_STATE state;
		bool overridden;
		int expected;
	};
	const SCase cases[] = {{EMS_IDLE, false, 4191}, {EMS_RUNNING, false, 4096 + 37}, {EMS_RUNNING, true, 12624},
		{EMS_IDLE, true, 12624}};
	missions().setObjectiveText(4096 + 37, true);
	for (const SCase& c : cases)
	{
		missions().setState(c.state);
		ScriptManager::getInstance()->objectiveOverride = c.overridden;
		MenuManager::getInstance().pushMenu("Map", false);
		EXPECT_EQ(objective->getObjectiveText(), c.expected) << c.state << " " << c.overridden;
		MenuManager::getInstance().closeAllMenus(true);
	}
	ScriptManager::getInstance()->objectiveOverride = false;
}

TEST_F(MapQuit, ThePauseStateReadsTheMapActionByteOnceWhenTheMapCloses)
{
	MenuManager& manager = MenuManager::getInstance();
	manager.mapAction = 1;
	StateMachine& machine = StateMachine::GetInstance();
	machine.PushState(new GSMap());
	EXPECT_EQ(manager.mapAction, 0) << "an earlier action is forgotten at the pause";
	machine.Update(GSMap::kFadeOutMs);
	MapMenuState::markActionClose();
	machine.Update(16);
	EXPECT_EQ(manager.mapAction, 1) << "kept while the map is open";
	EXPECT_EQ(machine.GetStateCount(), 2);
	manager.closeAllMenus(true);
	machine.Update(16);
	EXPECT_EQ(manager.mapAction, 0) << "read as the map closed";
	machine.Update(GSMap::kFadeInMs);
	EXPECT_EQ(machine.GetStateCount(), 1) << "the pause state left";
	EXPECT_EQ(manager.mapAction, 0);
}
} // namespace
} // namespace menu_widgets_test
