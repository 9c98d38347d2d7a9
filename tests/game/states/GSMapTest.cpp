// The map and pause state over the real menus (a writer-made movie with the HUD text fields), the
// real sound manager on a stepped audio engine and a frame time the test gives: the fade phases,
// what the map hides and gives back, the pause loop, and what its exit leaves to play.
#include "game/menus/MenuWidgetTestSupport.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "aurix/engine/EngineCodes.h"
#include "aurix/ios/AurixIphone.h"
#include "bridge/HostBridge.h"
#include "fixtures/RequiredTools.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Menus/MapMenuState.h"
#include "Game/States/GSMap.h"
#include "Game/World/LevelObject.h"
#include "IO/Audio/SoundEmitter.h"
#include "IO/Audio/SoundManager.h"
#include "StateMachine/State.h"
#include "StateMachine/StateMachine.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "game/audio/SoundTestSupport.h"
#include "game/startup/AppTestFixture.h"
#include "game/support/RecordedMenuSteps.h"
#include "game/support/TraceRows.h"
#include "Game/Dev/WorldTrace.h"
#include "fixtures/TempDir.h"

namespace menu_widgets_test
{
namespace
{
// Neither fade is a multiple of 16 ms, which gives the counts used below: 150 / 16 is 9.4, so the
// fade out ends on the 10th update, and 350 / 16 is 21.9, so the fade in ends on the 22nd.
constexpr int kDt = 16;
constexpr int kPauseLoop = GSMap::kPauseLoopSound;
// The text id put in HUD slot 9. An empty slot reads -1, so this value shows whether the text was
// given back.
constexpr int kObjectiveText = 20481;

//! Play under the pause: a state that does nothing.
struct SPlay : State
{
	void Enter(StateMachine&) override {}
	void Exit(StateMachine&) override {}
	void Update(StateMachine&) override {}
};

// Adds the HUD text fields to the widget movie. They go in just before the last clip, which stays
// last, so widgetMovie() must not be empty.
std::vector<SMenuClip> movieWithTexts()
{
	std::vector<SMenuClip> movie = widgetMovie();
	movie.insert(movie.end() - 1, menu_movie::clip("Texts", {menu_movie::textField("txtCarName"),
		menu_movie::textField("txtMissionObjective"), menu_movie::textField("txtNewMissionObjective")}));
	return movie;
}

std::vector<std::string> soundNames()
{
	std::vector<std::string> names;
	for (int i = 0; i < 16; ++i)
	{
		char name[24]; // room for any int
		// %03d pads to three digits, so 7 gives snd_007.wav, but does not cut longer numbers. The
		// longest int takes 11 characters, and with the 8 fixed ones and the terminator that is 20
		// of the 24.
		std::snprintf(name, sizeof(name), "snd_%03d.wav", i);
		names.push_back(name);
	}
	return names;
}

class GSMapTest : public MenuWidgetsFixture
{
protected:
	// The work is done in a constructor, where gtest's fatal assertions cannot be used, so each
	// test begins by asserting Rig->ready() itself. The sounds are loaded after the rig has been
	// made with their names. SPlay goes in last, so a stack of one means play and a stack of two
	// means the map is up.
	GSMapTest() : MenuWidgetsFixture(movieWithTexts())
	{
		Application::ForgetInstance();
		App = new StartupTestApplication();
		// After the application, whose making sets the folders up for itself.
		Rig = std::make_unique<soundtest::SoundRig>(soundNames(), std::vector<soundtest::SoxSound>{{"snd_012.wav", 2.0}});
		Hud = CHudManager::create();
		Hud->init();
		Player::currentPlayer = Player::mainPlayer = &Hero;
		useSounds = true;
		Audio = SoundManager::getInstance();
		Audio->loadSounds();
		GSMap::SetSkipFade(false);
		GSMap::ForgetSavedTexts();
		StateMachine::GetInstance().PushState(new SPlay());
	}
	// The states are popped first, because a map that is still open runs its exit, which works on
	// the HUD, the sound manager and the player. The sound manager goes before the rig that holds
	// the engine under it.
	~GSMapTest() override
	{
		StateMachine& machine = StateMachine::GetInstance();
		while (machine.GetStateCount() > 0)
			machine.PopState();
		MenuManager::getInstance().closeAllMenus(true);
		GSMap::SetSkipFade(false);
		GSMap::ForgetSavedTexts();
		SoundManager::destroyInstance();
		soundtest::resetAudio();
		Rig.reset();
		delete App;
		Application::ForgetInstance();
		// Hero is a member and is destroyed right after this body, so the statics must not keep
		// its address.
		Player::currentPlayer = Player::mainPlayer = nullptr;
	}

	//! As the pushers do: the game's sound paused, then the state on top.
	GSMap* push()
	{
		// The map's exit resumes the sound, so the pause has to be in place before the push. The
		// tests read the returned pointer only while the map is on the stack.
		Audio->pauseAll();
		GSMap* map = new GSMap();
		StateMachine::GetInstance().PushState(map);
		return map;
	}
	//! Updates until the state leaves the top (at most limit); the count of updates.
	int updatesUntilPopped(int limit = 100)
	{
		StateMachine& machine = StateMachine::GetInstance();
		for (int i = 1; i <= limit; ++i)
		{
			machine.Update(kDt);
			// One state left is SPlay alone. The count starts at 1, so a map that leaves in the
			// first update gives 1, and -1 means the limit ran out.
			if (machine.GetStateCount() == 1)
				return i;
		}
		return -1;
	}
	//! From the push to the menu phase, then the menus closed and the first update that sees it.
	void openAndClose(GSMap* map)
	{
		StateMachine& machine = StateMachine::GetInstance();
		// One step as long as the whole fade out brings the time left to 0 and opens the map at
		// once.
		machine.Update(GSMap::kFadeOutMs);
		ASSERT_EQ(map->getFlowPhase(), GSMap::EP_MENU);
		MenuManager::getInstance().closeAllMenus(true);
		// Closing the menus does not change the phase by itself; the state notices it in its next
		// update. That update starts the fade in with the full 350 ms and takes nothing off, so
		// the 22 updates are counted from the one after it.
		machine.Update(kDt);
		ASSERT_EQ(map->getFlowPhase(), GSMap::EP_FADE_IN);
	}
	// Asks the engine and not the manager, so a sound the manager lists but the engine holds back
	// is seen. -1 means that the slot has no emitter.
	int engineState(int slot)
	{
		SoundEmitter* e = Audio->getSlot(kPauseLoop, slot);
		return e != nullptr ? Rig->facade->GetEmitterState(e->emitterHandle) : -1;
	}

	std::unique_ptr<soundtest::SoundRig> Rig;
	RecordedMenuSteps MenuSteps;
	StartupTestApplication* App = nullptr;
	CHudManager* Hud = nullptr;
	SoundManager* Audio = nullptr;
	Player Hero;
};

TEST_F(GSMapTest, FadesOutOpensTheMapAndFadesBackInAfterIt)
{
	ASSERT_TRUE(haveTools({"sox"}));
	ASSERT_TRUE(Rig->ready());
	StateMachine& machine = StateMachine::GetInstance();
	MenuManager& menus = MenuManager::getInstance();
	// The scene and the HUD layout are switched on first, so that there is something for the map
	// to hide and to give back.
	App->SetDrawScene(true);
	Hud->refreshLayout();
	ASSERT_TRUE(Hud->isLayoutShown());
	GSMap* map = push();
	EXPECT_EQ(map->getFlowTimeLeft(), GSMap::kFadeOutMs);
	EXPECT_TRUE(Hud->isInputBlocked());
	EXPECT_FALSE(Hud->isTouchZoneEnabled());

	// Nine updates make 144 ms, 6 short of the fade's 150. The tenth reaches 160 and opens the
	// map.
	for (int i = 1; i <= 9; ++i)
		machine.Update(kDt);
	EXPECT_EQ(map->getFlowPhase(), GSMap::EP_FADE_OUT);
	EXPECT_EQ(menus.getMenuDepth(), 0);
	MenuSteps.clear();
	machine.Update(kDt);
	ASSERT_EQ(map->getFlowPhase(), GSMap::EP_MENU) << "the 10th update ends the fade";
	EXPECT_EQ(Fx.GetCurrentState(), menus.getState("Map"));
	EXPECT_EQ(MenuSteps.count("push Map"), 1) << "pushed, not silent";
	EXPECT_FALSE(App->IsDrawScene());
	EXPECT_FALSE(Hud->isLayoutShown());

	machine.Update(kDt);
	EXPECT_EQ(map->getFlowPhase(), GSMap::EP_MENU) << "the map is up";
	menus.closeAllMenus(true);
	machine.Update(kDt);
	ASSERT_EQ(map->getFlowPhase(), GSMap::EP_FADE_IN);
	EXPECT_EQ(map->getFlowTimeLeft(), GSMap::kFadeInMs);
	EXPECT_TRUE(App->IsDrawScene());
	EXPECT_TRUE(Hud->isLayoutShown());

	// This finger is put down during the fade in to show that the touches are reset at the pop and
	// not earlier.
	Touches.TouchBegan(TouchPoint(10, 10), 0);
	host::HostBridge& bridge = host::HostBridge::Get();
	int updates = 0;
	// The limit of 30 keeps the loop from running forever if the state never leaves; 22 updates
	// are expected.
	while (machine.GetStateCount() == 2 && updates < 30)
	{
		ASSERT_TRUE(Touches.GetSlot(0).active) << "touches stay until the pop";
		ASSERT_TRUE(Audio->getFlags() & SoundManager::ESMF_PAUSED);
		// The bar is shown again before each update, so the check after it proves that this very
		// update hid it and not an earlier one.
		bridge.SetStatusBarHidden(false);
		machine.Update(kDt);
		++updates;
		EXPECT_TRUE(bridge.statusBarHidden) << "status bar hidden at update " << updates;
	}
	EXPECT_EQ(updates, 22);
	EXPECT_FALSE(Audio->getFlags() & SoundManager::ESMF_PAUSED) << "resumeAll";
	EXPECT_FALSE(Touches.GetSlot(0).active) << "touches reset";
	EXPECT_FALSE(Hud->isInputBlocked());
	EXPECT_TRUE(Hud->isTouchZoneEnabled());
}

TEST_F(GSMapTest, TheSkipBytesShortenTheClosingFade)
{
	ASSERT_TRUE(Rig->ready());
	struct SCase
	{
		const char* what;
		bool skipFade;
		bool skipNext;
		int updates; // phase-2 updates until the pop
	};
	// The order matters, because the flags are static and outlive each map. The fourth case has
	// the same settings as the first, but it runs after the one-shot flag was used and shows that
	// the full 22 updates are back.
	const SCase cases[] = {
		{"plain", false, false, 22},
		{"skip-fade byte", true, false, 1},
		{"skip the next fade", false, true, 1},
		{"the one after the skipped one", false, false, 22},
		{"both", true, true, 1},
	};
	GSMap::SetSkipFade(false);
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		GSMap::SetSkipFade(c.skipFade);
		if (c.skipNext)
			GSMap::SkipNextFade();
		GSMap* map = push();
		openAndClose(map);
		// Read as soon as the fade in has begun, so the flag must be used up by then and not at
		// the pop.
		EXPECT_FALSE(GSMap::GetSkipNextFade()) << "the one-shot flag is used up";
		EXPECT_EQ(updatesUntilPopped(), c.updates);
		EXPECT_EQ(GSMap::GetSkipFade(), c.skipFade) << "the byte keeps its value";
	}
}

TEST_F(GSMapTest, TheObjectiveTextsComeBackAndTheCarNameStaysHidden)
{
	ASSERT_TRUE(Rig->ready());
	MenuManager& menus = MenuManager::getInstance();
	ASSERT_TRUE(menus.setHudTextId(0, kTextA));
	ASSERT_TRUE(menus.setHudTextId(9, kObjectiveText));
	// Slot 10 has to be empty before the push for the later check on it to mean anything: the exit
	// must not fill a slot that held nothing.
	ASSERT_EQ(menus.getHudTextId(10), -1);
	GSMap* map = push();
	EXPECT_EQ(menus.getHudTextId(0), -1);
	EXPECT_EQ(menus.getHudTextId(9), -1) << "hidden while the map is up";
	openAndClose(map);
	// The closed menu is not enough to bring the text back; it stays away through the fade in and
	// returns with the pop.
	EXPECT_EQ(menus.getHudTextId(9), -1);
	updatesUntilPopped();
	EXPECT_EQ(menus.getHudTextId(9), kObjectiveText);
	EXPECT_EQ(menus.getHudTextId(10), -1) << "an empty slot stays empty";
	EXPECT_EQ(menus.getHudTextId(0), -1) << "the car name stays hidden";

	// A second map with nothing in the slots gives nothing back.
	menus.setHudTextId(9, -1);
	// If the texts saved by the first map were still kept, slot 9 would read 20481 after this one.
	openAndClose(push());
	updatesUntilPopped();
	EXPECT_EQ(menus.getHudTextId(9), -1);
}

TEST_F(GSMapTest, ExitStopsThePlayerOnlyOnFoot)
{
	ASSERT_TRUE(Rig->ready());
	LevelObject car;
	struct SCase
	{
		const char* what;
		std::uint32_t flags;
		LevelObject* vehicle;
		int stops;
	};
	// Being in a vehicle takes both a flag and a vehicle. The passenger flag counts like the
	// driver's, while a flag with a null vehicle is treated as on foot and the player is stopped.
	const SCase cases[] = {
		{"on foot", 0, nullptr, 1},
		{"driving", Player::kInVehicleFlag, &car, 0},
		{"a passenger", Player::kPassengerFlag, &car, 0},
		{"the flag without a vehicle", Player::kInVehicleFlag, nullptr, 1},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		Hero.flags = c.flags;
		Hero.currentVehicle = c.vehicle;
		Hero.vehicle = c.vehicle;
		// Set again for each case, since a stop in the case before has cleared it.
		Hero.hasDestination = 1;
		openAndClose(push());
		updatesUntilPopped();
		EXPECT_EQ(Hero.hasDestination, c.stops ? 0 : 1) << "a stop drops the walk's destination";
	}
	// The car is local to this test and is destroyed before the fixture's destructor runs, so Hero
	// must let go of it here.
	Hero.flags = 0;
	Hero.hasDestination = 0;
	Hero.currentVehicle = Hero.vehicle = nullptr;
}

TEST_F(GSMapTest, AMapActionKeepsTheSceneAndTheHudAsTheActionLeftThem)
{
	ASSERT_TRUE(Rig->ready());
	StateMachine& machine = StateMachine::GetInstance();
	MenuManager& menus = MenuManager::getInstance();
	// The scene is on before the push, so finding it off at the end is the work of the map. After
	// a plain close it would be back as soon as the fade in starts.
	App->SetDrawScene(true);
	GSMap* map = push();
	machine.Update(GSMap::kFadeOutMs);
	// The action starts the blackout behind the map and closes it.
	MapMenuState::markActionClose();
	menus.closeAllMenus(true);
	machine.Update(kDt);
	ASSERT_EQ(map->getFlowPhase(), GSMap::EP_FADE_IN);
	// Reading the mark also clears it, so a later map that is closed plainly does not take it for
	// its own.
	EXPECT_EQ(menus.mapAction, 0) << "read once";
	updatesUntilPopped();
	EXPECT_FALSE(App->IsDrawScene());
	EXPECT_FALSE(Hud->isLayoutShown());
}

TEST_F(GSMapTest, UnderTheBlockingTutorialTheHudStaysDeaf)
{
	ASSERT_TRUE(Rig->ready());
	MenuManager& menus = MenuManager::getInstance();
	// Opened before the push, so the map state starts above a menu depth that is not zero.
	menus.pushMenu("BlockingTutorial", true);
	ASSERT_TRUE(menus.isCurrentState("BlockingTutorial"));
	Hud->blockInput();
	GSMap* map = push();
	StateMachine::GetInstance().Update(GSMap::kFadeOutMs);
	ASSERT_EQ(Fx.GetCurrentState(), menus.getState("Map"));
	// Only the map is popped and the tutorial stays open. The state compares the depth with the
	// one it started from, so it counts as closed although a menu is still up.
	menus.popMenu(true);
	StateMachine::GetInstance().Update(kDt);
	ASSERT_EQ(map->getFlowPhase(), GSMap::EP_FADE_IN) << "the map's depth is the tutorial's";
	updatesUntilPopped();
	// A plain exit unblocks the HUD. Here the tutorial is the current menu again, and the block
	// made before the push has to last.
	EXPECT_TRUE(Hud->isInputBlocked());
}

TEST_F(GSMapTest, ThePauseLoopPlaysThroughThePauseAndStopsOnEverySlotAtExit)
{
	ASSERT_TRUE(Rig->ready());
	// An earlier loop on another slot goes with it.
	ASSERT_EQ(Audio->playSound(kPauseLoop, nullptr, true, 1.0f, 0, true, 1.0f, nullptr), 0);
	// Slot 0 is taken by the loop above, so the map's own loop lands on slot 1, which the checks
	// below look at.
	GSMap* map = push();
	EXPECT_FALSE(Audio->isPlayWhilePaused()) << "set only around the call";
	// The engine is stepped by hand, so the new loop is not seen as playing there until this tick.
	Rig->tick();
	EXPECT_EQ(engineState(1), aurix::EES_PLAYING) << "not held back by the game pause";
	ASSERT_NE(Audio->getSlot(kPauseLoop, 1), nullptr);
	EXPECT_TRUE(Audio->getSlot(kPauseLoop, 1)->loop);
	openAndClose(map);
	EXPECT_TRUE(Audio->isSoundSlotPlaying(kPauseLoop, 1));
	updatesUntilPopped();
	// Asked without a slot, so both the earlier loop on 0 and the map's on 1 must have stopped.
	EXPECT_FALSE(Audio->isSoundPlaying(kPauseLoop));
}

TEST_F(GSMapTest, TheFadeAlphaFollowsTheTimeLeftAndNeverWraps)
{
	ASSERT_TRUE(Rig->ready());
	StateMachine& machine = StateMachine::GetInstance();
	GSMap* map = push();
	struct SStep
	{
		int dt;
		int phase;
		int alpha;
	};
	// 255 - left x 255 / 150 going out, left x 255 / 350 coming in.
	const SStep out[] = {{75, 0, 128}, {-200, 0, 0}, {200, 0, 128}, {74, 0, 254}, {1, 1, 0}};
	// The 75 ms step leaves 75, and 75 x 255 / 150 is 127 in whole numbers, so the alpha is 128.
	// The step of -200 pushes the time left up to 275, where the formula gives -212 and the alpha
	// is held at 0. Adding 200 returns to 128, so the alpha is limited but the time is not. At 1
	// ms left it is 254, and at 0 the map opens with no fade.
	for (const SStep& s : out)
	{
		machine.Update(s.dt);
		EXPECT_EQ(map->getFlowPhase(), s.phase) << "after " << s.dt;
		EXPECT_EQ(map->getFadeAlpha(), s.alpha) << "after " << s.dt;
	}
	MenuManager::getInstance().closeAllMenus(true);
	machine.Update(kDt);
	EXPECT_EQ(map->getFadeAlpha(), 255);
	// 175 left gives 127. Going back 1000 makes it 1175, where the formula gives 856 and the alpha
	// is held at 255. At 1 ms left it rounds down to 0 while the phase is still 2, so a clear
	// screen comes just before the pop.
	const SStep in[] = {{175, 2, 127}, {-1000, 2, 255}, {1174, 2, 0}};
	for (const SStep& s : in)
	{
		machine.Update(s.dt);
		EXPECT_EQ(map->getFlowPhase(), s.phase) << "after " << s.dt;
		EXPECT_EQ(map->getFadeAlpha(), s.alpha) << "after " << s.dt;
	}
}
TEST_F(GSMapTest, TheFlowTraceFollowsThePhasesAndTheHudTextSlotsAtTheFrameEnd)
{
	ASSERT_TRUE(Rig->ready());
	TempDir dir;
	const std::string file = dir.path() + "/flow.csv";
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(file, error)) << error;
	StateMachine& machine = StateMachine::GetInstance();
	MenuManager& menus = MenuManager::getInstance();
	App->SetDrawScene(true);
	menus.setHudTextId(9, kObjectiveText);
	// Tick 0 is play alone and tick 1 is the frame of the push, before the map has been updated.
	// The twelve updates below fill ticks 2 to 13, so the 10th of them is tick 11 and the update
	// that sees the menus closed is tick 14.
	int tick = 0;
	trace.updateFrame(tick++);
	push();
	trace.updateFrame(tick++);
	for (int i = 0; i < 12; ++i)
	{
		machine.Update(kDt);
		trace.updateFrame(tick++);
	}
	menus.closeAllMenus(true);
	while (machine.GetStateCount() == 2 && tick < 100)
	{
		machine.Update(kDt);
		trace.updateFrame(tick++);
	}
	// Closed before the file is read back, so that the rows are in it.
	trace.close();

	using namespace trace_rows;
	const std::vector<SRow> rows = readTrace(file);
	EXPECT_EQ(valueAt(rows, "flow", "top", 0), "SPlay");
	EXPECT_EQ(valueAt(rows, "flow", "phase", 0), "-");
	EXPECT_EQ(valueAt(rows, "flow", "scene", 0), "1");
	EXPECT_EQ(valueAt(rows, "flow", "exclusive", 0), "0");
	EXPECT_EQ(valueAt(rows, "hudtext", "9", 0), std::to_string(kObjectiveText));
	EXPECT_EQ(valueAt(rows, "hudtext", "22", 0), "-1");
	EXPECT_EQ(firstTick(rows, "flow", "top", "GSMap"), 1);
	EXPECT_EQ(valueAt(rows, "flow", "left", 1), "150");
	EXPECT_EQ(valueAt(rows, "hudtext", "9", 1), "-1");
	// The first update takes 16 off the 150 ms.
	EXPECT_EQ(valueAt(rows, "flow", "left", 2), "134");
	const int menuTick = firstTick(rows, "flow", "phase", "1");
	EXPECT_EQ(menuTick, 11) << "the 10th update";
	EXPECT_EQ(valueAt(rows, "flow", "scene", menuTick), "0");
	const int fadeInTick = firstTick(rows, "flow", "phase", "2");
	EXPECT_EQ(fadeInTick, 14);
	EXPECT_EQ(valueAt(rows, "flow", "left", fadeInTick), "350");
	EXPECT_EQ(valueAt(rows, "flow", "scene", fadeInTick), "1");
	// The search starts at tick 1, because SPlay is also on top at tick 0, before the push.
	const int popTick = firstTick(rows, "flow", "top", "SPlay", 1);
	EXPECT_EQ(popTick, fadeInTick + 22);
	EXPECT_EQ(valueAt(rows, "flow", "phase", popTick), "-");
	EXPECT_EQ(valueAt(rows, "hudtext", "9", popTick), std::to_string(kObjectiveText));
}
} // namespace
} // namespace menu_widgets_test
