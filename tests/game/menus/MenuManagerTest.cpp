// The menu manager over writer-made menu movies (the pack's contract movie and smaller ones): its
// set-up, the stack's sounds, the fingers it feeds to the movie, swipes, the hidden taps, idling,
// the HUD text slots, the chapter intro and the player's file opener.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/Fs.h>
#include <brix/InputManager.h>

#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/Menus/MenuCheatSequence.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/MenuState.h"
#include "Game/Menus/MenuWidget.h"
#include "Game/Menus/WidgetArrows.h"
#include "Game/Menus/WidgetMainMenu.h"
#include "StateMachine/StateMachine.h"
#include "fixtures/BmpWriter.h"
#include "fixtures/DataTree.h"
#include "fixtures/StubDevice.h"
#include "fixtures/MenuMovieWriter.h"
#include "game/support/PackMenus.h"
#include "game/support/RecordedCalls.h"
#include "game/support/RecordedMenuSteps.h"
#include "game/support/RecordedUISounds.h"
#include "menufx/MenuFX.h"
#include "samplepack/MenuMovieContract.h"
#include "samplepack/MenuMovieLayout.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"
#include "vecta/as_value.h"
#include "vecta/bitmap_character_def.h"
#include "vecta/bitmap_info.h"
#include "vecta/character.h"
#include "vecta/menufx/RenderFXTestSupport.h"
#include "vecta/movie_def_impl.h"
#include "vecta/null_render_handler.h"
#include "vecta/qs_file.h"
#include "vecta/qs_string.h"
#include "vecta/root.h"

namespace menu_manager_test
{
namespace ml = menu_layout;
namespace mm = menu_movie;

//! The registration order of the 24 states.
const char* const kStateOrder[MenuManager::kStateCount] = {"MainMenu", "Map", "ServiceMissions",
	"ServiceWeaponShop", "ServiceCarRental", "ServiceCorruption", "OptionVolumes", "OptionControls",
	"OptionLanguage", "OptionGameSettings", "InfoHelp", "InfoAbout", "InfoAchievements", "InfoStatistics",
	"Confirm", "Achievement", "BlockingTutorial", "Tutorial", "InGameWeaponShop", "InGameCarRental", "CarRepair",
	"CopBribe", "Minisave", "Splash"};

// The manager under test is one shared instance, so the fixture has to bring it up and take it
// down around each test. Everything the manager may call into while running (files, renderer,
// input, touches, recorders) is a member here and lives for the whole test body.
class MenuManagerTest : public ::testing::Test
{
protected:
	// The manager is not set up here: each test calls load() itself, which leaves room to pass a
	// special movie or to hand over a texture manager first.
	MenuManagerTest()
	{
		Roots.SetDataDir(Tree.data.c_str());
		Roots.SetHomeDir(Tree.home.c_str());
		Roots.SetTempDir(Tree.temp.c_str());
		// The frame time the manager advances the movie by.
		StateMachine::GetInstance().Update(34.0);
	}
	// A destructor's body runs before the members are destroyed, so the manager shuts down while
	// the file system, renderer and touch handler below still exist. Without this the next test
	// would start with this one's stack and movie.
	~MenuManagerTest() override { MenuManager::getInstance().shutdown(); }

	// Builds the movie into bytes, registers them and runs the manager's set-up on them. To load a
	// second movie in one test, call shutdown() first, as the slot test does.
	void load(const mm::SMenuMovie& movie = ml::contractMovie())
	{
		const std::vector<std::uint8_t> bytes = mm::MenuMovieBuilder().build(movie);
		// The same bytes go in under both names, so the set-up gets this movie whichever of the
		// two it opens.
		Files.add(MenuManager::kMovieFile, bytes);
		Files.add("newmenu.fua", bytes);
		manager().init();
		// What the set-up itself triggered is dropped here, so a test's expected sounds begin with
		// its own first action.
		Calls.clear();
		Sounds.clear();
	}
	static MenuManager& manager() { return MenuManager::getInstance(); }
	static MenuFX& fx() { return *manager().getMenuFX(); }
	// Answers false for a hidden clip and for one that cannot be found alike. A test that must
	// tell the two apart finds the clip first and asserts on it.
	static bool visible(const char* path)
	{
		vecta::character* ch = fx().Find(path);
		return ch != nullptr && ch->get_visible();
	}
	// Reads a numeric member of a clip, with -1.0 standing for a missing clip or a missing member.
	// The callers truncate the result to int before they compare it.
	static double number(const char* path, const char* member)
	{
		vecta::as_value value;
		vecta::character* ch = fx().Find(path);
		return ch != nullptr && ch->get_member(vecta::qs_stringi(member), &value) ? value.to_number() : -1.0;
	}
	const std::vector<int>& sounds() const { return Sounds.sounds; }
	// One update, advancing by the 34 ms set in the constructor. Touches sent to the handler take
	// effect on the cursors in the next such call.
	static void frame() { manager().update(StateMachine::GetInstance()); }
	static void frames(int count)
	{
		for (int i = 0; i < count; ++i)
			frame();
	}

	// Members are built in this order and destroyed in reverse. Touches holds on to Input and must
	// stay below it; the constructor's body then points Roots at the folders of Tree.
	DataTree Tree;
	brix::Fs Roots;
	vecta_test::SRuntimeSetUp Runtime;
	vecta_test::VectaLog Log;
	vecta_test::MemoryFileSystem Files;
	vecta::null_render_handler Render;
	brix::InputManager Input;
	MultiTouchHandler Touches{Input};
	RecordedCalls Calls;
	RecordedUISounds Sounds;
};

// Checks the state right after set-up: nothing is on the stack and nothing is shown, yet every
// state, widget and flush marker is already connected to the movie.
TEST_F(MenuManagerTest, InitRegistersTheStatesOverDummyAndHidesWidgetsSlotsAndTheArrow)
{
	load();
	vecta::character* dummy = fx().Find(ml::kDummyClip);
	// Stops the test if the clip is missing; otherwise the loop below could compare null with null
	// for each state and pass.
	ASSERT_NE(dummy, nullptr);
	for (const char* name : kStateOrder)
	{
		MenuState* state = manager().getState(name);
		ASSERT_NE(state, nullptr) << name;
		EXPECT_EQ(state->GetCharacter(), dummy) << name;
	}
	EXPECT_EQ(manager().getMenuDepth(), 0);
	ASSERT_EQ(manager().getWidgetCount(), MenuManager::kWidgetCount);
	for (int i = 0; i < MenuManager::kWidgetCount; ++i)
	{
		MenuWidget* widget = manager().getWidget(i);
		ASSERT_NE(widget, nullptr) << i;
		EXPECT_FALSE(widget->isShown()) << i;
		EXPECT_EQ(widget->getClip(), fx().Find(ml::kWidgetClips[i])) << i;
		EXPECT_FALSE(visible(ml::kWidgetClips[i])) << ml::kWidgetClips[i];
	}
	// Widgets 21 and 30 are separate objects on the same clip, so hiding or moving the clip
	// through one of them changes what the other shows.
	EXPECT_EQ(manager().getWidget(21)->getClip(), manager().getWidget(30)->getClip()) << "one clip for both dialogs";
	EXPECT_EQ(manager().getWidget(MenuManager::kWidgetCount), nullptr);
	EXPECT_EQ(manager().getShownHudTextCount(), 0);
	for (int slot = 0; slot < MenuManager::kHudTextSlots; ++slot)
	{
		// An empty slot reads as id -1 and a null text. Later tests rely on these two values to
		// tell that a slot has been cleared.
		EXPECT_EQ(manager().getHudTextId(slot), -1) << slot;
		EXPECT_EQ(manager().getHudText(slot), nullptr) << slot;
	}
	EXPECT_FALSE(visible("Texts.txtLoadingPerc"));
	for (const char* marker : ml::kFlushMarkers)
	{
		// Each marker must exist, carry custom data and have a display callback in it. The two
		// assertions come first because the last line goes through both pointers.
		vecta::character* ch = fx().Find(marker);
		ASSERT_NE(ch, nullptr) << marker;
		ASSERT_NE(ch->find_custom(), nullptr) << marker;
		EXPECT_NE(ch->find_custom()->m_display_callback, nullptr) << marker;
	}
	EXPECT_FALSE(visible(ml::kDialogArrowClip));
	EXPECT_EQ(manager().getIntroPhase(), MenuManager::INTRO_IDLE);
	EXPECT_EQ(fx().GetInputBehavior(), 132);
	EXPECT_TRUE(manager().hasInGameContent());
	// Set-up also installs the manager's own function as the movie player's file opener; the
	// opener test further down depends on that.
	EXPECT_EQ(vecta::qs_file::get_opener(), &MenuManager::openMenuFile);
}

TEST_F(MenuManagerTest, WidgetsAreMadeInTheirCreationOrderAndWithoutAMovieTheStatesStillWork)
{
	// A movie without widget clips: each widget names its missing clip as it is made.
	mm::SMenuMovie bare;
	// Only the dummy clip remains. The states need it, while each widget's search for its own clip
	// fails and leaves a log line, which makes the creation order readable from the log.
	bare.top = {mm::clip(ml::kDummyClip)};
	load(bare);
	std::vector<std::string> named;
	// Keeps the lines that start with the fixed text and cuts out the name between the quotes. The
	// fixed text with its opening quote is 40 characters long, so the name starts at 40 and its
	// length is the closing quote's position less 40.
	for (const auto& line : vecta_test::VectaLog::lines())
		if (line.text.rfind("MenuWidget: the menu movie has no clip \"", 0) == 0)
			named.push_back(line.text.substr(40, line.text.find('"', 40) - 40));
	// Creation order differs from index order: 32 is made between 19 and 20, and 25 and 31 come
	// after 27. All 34 indices appear once, although 21 and 30 add the same clip name to the
	// expected list twice.
	const int order[MenuManager::kWidgetCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,
		19, 32, 20, 21, 22, 23, 24, 26, 27, 25, 31, 28, 29, 30, 33};
	std::vector<std::string> expected;
	for (int index : order)
		expected.emplace_back(ml::kWidgetClips[index]);
	EXPECT_EQ(named, expected);

	// No movie file at all: one line names it; states push and pop and sounds play.
	manager().shutdown();
	vecta_test::VectaLog::lines().clear();
	// Both names that load() filled get empty contents, so neither can supply a movie to the next
	// set-up.
	Files.add(MenuManager::kMovieFile, {});
	Files.add("newmenu.fua", {});
	manager().init();
	Calls.clear();
	Sounds.clear();
	manager().pushMenu("MainMenu", false);
	EXPECT_TRUE(manager().isCurrentState("MainMenu"));
	manager().popMenu(false);
	EXPECT_EQ(manager().getMenuDepth(), 0);
	// The single 97 comes from the push. Popping the main menu adds no sound, even though neither
	// call was silent.
	EXPECT_EQ(sounds(), std::vector<int>{97});
	EXPECT_FALSE(manager().setHudText(8, "50%")) << "no field, no slot";
	manager().pushMenu("NoSuchMenu", false);
	EXPECT_EQ(manager().getMenuDepth(), 0) << "an unknown name does nothing";
}

// Each row runs a few stack calls from an empty stack, then compares the sounds played and the
// steps reported to the observer. The two lists are independent: a silent push is still reported,
// and a switch that plays a sound is not.
TEST_F(MenuManagerTest, TheStackPlaysItsSoundsAndTellsItsObserverEachChange)
{
	load();
	RecordedMenuSteps steps;
	struct SCase
	{
		const char* name;
		std::function<void(MenuManager&)> run;
		std::vector<int> sounds;
		std::vector<std::string> steps;
	};
	// Some rows need care. Closing two menus plays 100 once, not once per menu, and pops the top
	// one first. Closing everything on an empty stack is still reported. Closing the tutorial pops
	// what lies above it and plays 106 although all pushes were silent; with no tutorial on the
	// stack the request is reported but nothing is popped.
	const SCase cases[] = {
		{"first push", [](MenuManager& m) { m.pushMenu("MainMenu", false); }, {97}, {"push MainMenu"}},
		{"sub-menu", [](MenuManager& m) { m.pushMenu("MainMenu", true); m.pushMenu("OptionVolumes", false); }, {99},
			{"push MainMenu silent", "push OptionVolumes"}},
		{"unknown menu", [](MenuManager& m) { m.pushMenu("NoSuchMenu", false); }, {}, {}},
		{"switch over an open menu", [](MenuManager& m) { m.pushMenu("MainMenu", true); m.switchMenu("OptionVolumes", false); }, {},
			{"push MainMenu silent"}},
		{"switch over none", [](MenuManager& m) { m.switchMenu("MainMenu", false); }, {97}, {}},
		{"close all, once", [](MenuManager& m) { m.pushMenu("MainMenu", true); m.pushMenu("OptionVolumes", true); m.closeAllMenus(false); }, {100},
			{"push MainMenu silent", "push OptionVolumes silent", "close all", "pop OptionVolumes", "pop MainMenu"}},
		{"pop the map", [](MenuManager& m) { m.pushMenu("Map", true); m.popMenu(false); }, {100}, {"push Map silent", "pop Map"}},
		{"pop another", [](MenuManager& m) { m.pushMenu("MainMenu", true); m.popMenu(false); }, {}, {"push MainMenu silent", "pop MainMenu"}},
		{"pop with none open", [](MenuManager& m) { m.popMenu(false); }, {}, {}},
		{"silent calls", [](MenuManager& m) { m.pushMenu("Map", true); m.switchMenu("Map", true); m.popMenu(true); m.closeAllMenus(true); }, {},
			{"push Map silent", "pop Map", "close all"}},
		{"tutorial closed at once", [](MenuManager& m) { m.pushMenu("MainMenu", true); m.openTutorial(); m.pushMenu("OptionVolumes", true); m.popToTutorialNoAnimation(); }, {106},
			{"push MainMenu silent", "push Tutorial silent", "push OptionVolumes silent", "close tutorial at once", "pop OptionVolumes", "pop Tutorial"}},
		{"tutorial not on the stack", [](MenuManager& m) { m.pushMenu("MainMenu", true); m.popToTutorial(); }, {},
			{"push MainMenu silent", "close tutorial"}},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Empties the stack left by the previous row. This has to precede the clearing below,
		// because the close and its pops are themselves reported to the observer.
		manager().closeAllMenus(true);
		Calls.clear();
		Sounds.clear();
		steps.clear();
		c.run(manager());
		EXPECT_EQ(sounds(), c.sounds);
		EXPECT_EQ(steps.calls, c.steps);
	}

	manager().closeAllMenus(true);
	manager().pushMenu("MainMenu", true);
	manager().pushMenu("Map", true);
	// The depth counts from 1 at the bottom: with the main menu below it the map stands at 2, and
	// 0 means that no map is open.
	EXPECT_EQ(manager().getMapMenuDepth(), 2);
	EXPECT_TRUE(manager().isMapMenuOnTop());
	manager().pushMenu("OptionVolumes", true);
	EXPECT_FALSE(manager().isMapMenuOnTop());
	// The first pop takes the options menu and the second the map, so the main menu is still open
	// when the map's depth is read.
	manager().popMenu(true);
	manager().popMenu(true);
	EXPECT_EQ(manager().getMapMenuDepth(), 0) << "popping the map clears its depth";
}

// A misspelt state name therefore cannot be told from an empty stack. Callers that pass a wrong
// name get true while no menu is open, and false as soon as one is.
TEST_F(MenuManagerTest, IsCurrentStateOfAnUnknownNameIsTrueExactlyWhenNoMenuIsOpen)
{
	load();
	EXPECT_TRUE(manager().isCurrentState("NoSuchMenu"));
	EXPECT_FALSE(manager().isCurrentState("MainMenu"));
	manager().pushMenu("MainMenu", true);
	EXPECT_FALSE(manager().isCurrentState("NoSuchMenu"));
	EXPECT_TRUE(manager().isCurrentState("MainMenu"));
}

// Follows the touch-to-cursor binding through a release. A cursor's index is not stable: when one
// is removed, the last cursor takes over its index, so code that tracks a finger must go by the
// touch id.
TEST_F(MenuManagerTest, AFifthFingerIsIgnoredAndALiftedCursorsPlaceIsTaken)
{
	load();
	manager().pushMenu("MainMenu", true);
	// Five fingers land at x = 20, 30, 40, 50 and 60 before a single frame runs, so they all
	// compete for the four cursors at once.
	for (int slot = 0; slot < 5; ++slot)
		Touches.OnTouchBegan(TouchPoint(static_cast<std::int16_t>(20 + 10 * slot), 20), slot);
	frame();
	ASSERT_EQ(manager().getCursorCount(), 4);
	for (int i = 0; i < 4; ++i)
		EXPECT_EQ(manager().getCursorTouchId(i), i) << "the first four touches, in order";
	EXPECT_EQ(manager().getCursor(1).state, 1);

	// Touch 1 held cursor 1. The next frame removes it and moves touch 3 down from index 3, giving
	// 0, 3, 2. The waiting touch 4 is bound one frame later, at index 3, giving 0, 3, 2, 4.
	Touches.OnTouchEnded(TouchPoint(30, 20), 1);
	frame();
	EXPECT_EQ(manager().getCursorCount(), 3) << "the lifted finger's cursor went after its release";
	frame();
	EXPECT_EQ(manager().getCursorCount(), 4) << "the fifth finger takes the freed cursor";
	std::vector<int> bound;
	for (int i = 0; i < 4; ++i)
		bound.push_back(manager().getCursorTouchId(i));
	EXPECT_EQ(bound, (std::vector<int>{0, 3, 2, 4})) << "the last cursor moved into the freed place";
	// The fifth finger landed at 20 + 10 * 4 = 60, so the new cursor starts from that finger's
	// position although it had to wait for a place.
	EXPECT_EQ(manager().getCursor(3).x, 60.0f);
}

// Drives a whole drag through the touch handler and checks whether it turned the page. The rows
// change one condition at a time: the direction, the time held, a second finger and the distance.
TEST_F(MenuManagerTest, AShortSidewaysSwipeTurnsThePageOfTheOwnedArrows)
{
	load();
	struct SCase
	{
		const char* name;
		// The number of updates between the finger's landing and its release. A swipe over 20
		// still counts and one over 31 does not.
		int frames;
		// The sideways travel in pixels, negative to the left. 45 is enough and 40 is not; every
		// row also drifts 20 down, which does not spoil the swipe.
		int dx;
		bool secondFinger;
		int pageAfter; // from page 1 of 3
	};
	const SCase cases[] = {
		{"45 right and 20 down over 20 frames: back", 20, 45, false, 0},
		{"45 left: forward", 20, -45, false, 2},
		{"held 31 frames", 31, 45, false, 1},
		{"with a second finger", 20, 45, true, 1},
		{"40 pixels only", 20, 40, false, 1},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		manager().closeAllMenus(true);
		manager().pushMenu("InfoHelp", true);
		auto* arrows = dynamic_cast<WidgetArrows*>(manager().getWidget(18));
		ASSERT_NE(arrows, nullptr);
		// The arrows answer a swipe on behalf of a state, so they are given the menu that was just
		// pushed as their owner.
		arrows->setOwner(manager().getState("InfoHelp"));
		arrows->resetPage();
		// Three pages starting at page 0; the step forward then leads to page 1. Starting in the
		// middle lets a turn either way show up as a change of page.
		arrows->setPageCount(3, 0, true);
		arrows->step(false);
		ASSERT_EQ(arrows->getPage(), 1);
		frame();
		const int x0 = 200, y0 = 150;
		Touches.OnTouchBegan(TouchPoint(x0, y0), 0);
		if (c.secondFinger)
			Touches.OnTouchBegan(TouchPoint(20, 20), 1);
		// Moves the finger in equal parts, ending exactly on the full distance: for 20 frames the
		// last i is 19, and 45 * 19 / 19 = 45. The loop runs 19 frames and the one after it makes
		// 20; that last one also lets the manager see the final position before the release.
		for (int i = 1; i < c.frames; ++i)
		{
			frame();
			Touches.OnTouchMoved(TouchPoint(static_cast<std::int16_t>(x0 + c.dx * i / (c.frames - 1)),
									 static_cast<std::int16_t>(y0 + 20 * i / (c.frames - 1))),
				0);
		}
		frame();
		Touches.OnTouchEnded(TouchPoint(static_cast<std::int16_t>(x0 + c.dx), y0 + 20), 0);
		if (c.secondFinger)
			Touches.OnTouchEnded(TouchPoint(20, 20), 1);
		frame();
		EXPECT_EQ(arrows->getPage(), c.pageAfter);
		// A swipe that turned the page is still marked as in progress during the frame of the
		// release, and the mark is gone one frame later.
		EXPECT_EQ(manager().isSwipeInProgress(), c.pageAfter != 1) << "the release presses nothing";
		frame();
		EXPECT_FALSE(manager().isSwipeInProgress());
	}
}

// Taps the zones in their set order through the real touch path, so it covers the manager's
// handling of the touches as well as the counting.
TEST_F(MenuManagerTest, TheHiddenTapsUnlockAfterEightCorrectOnesAndAWrongOneRestarts)
{
	load();
	manager().pushMenu("OptionGameSettings", true);
	manager().setCheatSequenceArmed(true);
	// Which half of the test runs is settled by the build. Without the cheat pages the arming
	// request must have no effect, and there is nothing more to tap.
	if (!KESTRANE_CHEAT_PAGES)
	{
		EXPECT_FALSE(manager().isCheatSequenceArmed()) << "a build without the cheat pages never arms";
		return;
	}
	ASSERT_TRUE(manager().isCheatSequenceArmed());
	// Without an application the screen is the design space.
	const auto tap = [&](const menucheat::SZone& zone) {
		// Aims at the middle of the zone. A tap needs two frames, one for the landing and one for
		// the release, so that the next tap counts as a new touch.
		const TouchPoint at(static_cast<std::int16_t>((zone.left + zone.right) / 2),
			static_cast<std::int16_t>((zone.top + zone.bottom) / 2));
		Touches.OnTouchBegan(at, 0);
		frame();
		Touches.OnTouchEnded(at, 0);
		frame();
	};
	for (int step = 0; step < 3; ++step)
		tap(menucheat::kZones[menucheat::kOrder[step]]);
	EXPECT_EQ(manager().getCheatStep(), 3);
	EXPECT_EQ(manager().getCursorCount(), 0) << "a taken tap reaches no cursor";
	// A zone made up for this test, tapped at (210, 160). It must lie outside the zone expected as
	// fourth, or the count would go to 4 instead of back to 0.
	tap({200.0f, 150.0f, 220.0f, 170.0f});
	EXPECT_EQ(manager().getCheatStep(), 0) << "a wrong tap starts over";
	Calls.clear();
	Sounds.clear();
	for (int step = 0; step < menucheat::kStepCount; ++step)
	{
		// Checked before each of the eight taps, so unlocking one tap early would fail here.
		EXPECT_FALSE(manager().areCheatsUnlocked()) << step;
		tap(menucheat::kZones[menucheat::kOrder[step]]);
	}
	EXPECT_TRUE(manager().areCheatsUnlocked());
	// One sound for the whole sequence: the seven taps before the last give the player no audible
	// hint.
	EXPECT_EQ(sounds(), std::vector<int>{105});
}

// Tests the counter by itself, in both template forms, so the version with the cheat pages is
// covered even in a build that leaves them out.
TEST(MenuCheatSequence, OnlyABuildWithTheCheatPagesArmsAndEightHitsComplete)
{
	menucheat::TCheatSequence<false> off;
	off.setArmed(true);
	EXPECT_FALSE(off.isArmed());

	menucheat::TCheatSequence<true> on;
	on.setArmed(true);
	ASSERT_TRUE(on.isArmed());
	std::vector<int> results;
	// Two hits bring the step to 2, the miss sets it back to 0, and the seven hits that follow end
	// at 7. Nine hits in all have not completed it, which shows that only an unbroken run counts.
	for (bool hit : {true, true, false, true, true, true, true, true, true, true})
		results.push_back(on.onTouchFrame(hit));
	EXPECT_EQ(results, (std::vector<int>{1, 1, 0, 1, 1, 1, 1, 1, 1, 1})) << "the miss restarts";
	EXPECT_EQ(on.getStep(), 7);
	EXPECT_EQ(on.onTouchFrame(true), menucheat::TCheatSequence<true>::COMPLETED) << "the eighth hit in a row";
	// Completing also rewinds the counter, so the same object could be run through again from the
	// first zone.
	EXPECT_EQ(on.getStep(), 0);
	EXPECT_EQ(menucheat::kZones[menucheat::kOrder[0]].left, 0.0f);
}

// While idle, the manager skips both advancing and drawing the movie. Code that starts a clip
// directly, past the manager, must therefore call resetIdle() or the clip stays frozen.
TEST_F(MenuManagerTest, IdleMeansNeitherUpdateNorRenderUntilResetOrAPush)
{
	load();
	frame();
	ASSERT_TRUE(manager().isIdle()) << "nothing shown, every clip stopped";
	// A clip set playing behind the idle manager's back does not move: the movie is not advanced.
	vecta::character* clip = fx().Find("widgetBGMain");
	ASSERT_NE(clip, nullptr);
	// Starts the clip through the movie's own interface, so the manager is not told that something
	// now plays.
	fx().GotoFrame(clip, "show", true);
	clip->set_visible(true);
	const int shownAt = clip->get_current_frame();
	frames(3);
	EXPECT_EQ(clip->get_current_frame(), shownAt);
	// Used as a drawing detector: a drawn movie sets the renderer's orientation to 3, so a value
	// still at 0 after render() means that nothing was drawn.
	Render.set_orientation(0);
	manager().render();
	EXPECT_EQ(Render.get_orientation(), 0) << "not drawn";

	manager().resetIdle();
	frame();
	EXPECT_FALSE(manager().isIdle()) << "a clip still playing";
	EXPECT_NE(clip->get_current_frame(), shownAt);
	manager().render();
	EXPECT_EQ(Render.get_orientation(), 3) << "drawn, turned by the movie's orientation";
	// Long enough for the clip's show to run out. The clip stops and is hidden, and the manager
	// goes idle again by itself.
	frames(4);
	EXPECT_TRUE(manager().isIdle()) << "the stopped clip is hidden and nothing plays";
	EXPECT_FALSE(clip->get_visible());

	// A push wakes the manager without a call to resetIdle(), and does so at once, before any
	// frame has run.
	manager().pushMenu("MainMenu", true);
	EXPECT_FALSE(manager().isIdle());
}

TEST_F(MenuManagerTest, SlotsCountTheirShownFieldsAndKeepTheirOwnText)
{
	load();
	{
		char buffer[16] = "42%";
		EXPECT_TRUE(manager().setHudText(8, buffer));
		// Changing the caller's buffer after the call shows that the slot made its own copy; had
		// it kept the pointer, the text would now read "x2%".
		buffer[0] = 'x'; // the loading state's stack buffer
	}
	EXPECT_STREQ(manager().getHudText(8), "42%");
	EXPECT_TRUE(manager().setHudText(8, "42%"));
	// The count is of slots that show something, not of calls. Counting each call would leave it
	// above zero after the slot is hidden, so both the repeated set and the repeated hide are
	// tried.
	EXPECT_EQ(manager().getShownHudTextCount(), 1) << "the same text twice counts once";
	EXPECT_TRUE(visible("Texts.txtLoadingPerc"));
	EXPECT_TRUE(manager().setHudText(8, nullptr));
	EXPECT_TRUE(manager().setHudText(8, nullptr));
	EXPECT_EQ(manager().getShownHudTextCount(), 0) << "hiding a hidden slot changes nothing";
	EXPECT_FALSE(visible("Texts.txtLoadingPerc"));
	EXPECT_FALSE(manager().setHudText(23, "x"));
	EXPECT_EQ(manager().getHudTextId(8), -1) << "a text leaves the id alone";

	struct SCase
	{
		const char* name;
		int slot;
		int id;
		bool answer;
		int idAfter;
	};
	// The rows run in order on the same manager and build on each other: the first puts 4118 into
	// slot 12, the second finds it there, and the third clears it for the fourth. The answer is
	// false for an id already shown or a slot out of range, while -1 gives true even for slot 23.
	const SCase cases[] = {
		{"an id on an empty slot", 12, 4118, true, 4118},
		{"the same id again", 12, 4118, false, 4118},
		{"-1 on the shown id", 12, -1, true, -1},
		{"-1 on an empty slot", 12, -1, true, -1},
		{"slot 23", 23, 4118, false, -1},
		{"slot 23 with -1", 23, -1, true, -1},
		{"a negative slot", -1, 4118, false, -1},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(manager().setHudTextId(c.slot, c.id), c.answer);
		EXPECT_EQ(manager().getHudTextId(c.slot), c.idAfter);
	}
	EXPECT_EQ(manager().getShownHudTextCount(), 0);

	// A field the movie lacks makes only its slot unusable.
	manager().shutdown();
	mm::SMenuMovie movie = ml::contractMovie();
	mm::SMenuClip* texts = menus_test::findIn(movie.top, ml::kTextsClip);
	ASSERT_NE(texts, nullptr);
	// Removes one field from a copy of the contract movie. Slot 16, which wrote to it, must now
	// refuse an id and stay at -1, while its neighbour 17 still works.
	std::erase_if(texts->children, [](const mm::SMenuClip& c) { return c.name == "txtTimer"; });
	load(movie);
	EXPECT_FALSE(manager().setHudTextId(16, 4118));
	EXPECT_EQ(manager().getHudTextId(16), -1);
	EXPECT_TRUE(manager().setHudTextId(17, 4118));
}

// The box has a home position from the movie, and each new line is placed from there. The sequence
// short, tall, short shows that a move for one line does not carry over to the next.
TEST_F(MenuManagerTest, ATallDialogueLineMovesTheBoxUpAndAShortOneLeavesIt)
{
	load();
	const char* kDialog = "Texts.txtCutsceneDialog";
	const int y0 = static_cast<int>(number(kDialog, "_y"));
	ASSERT_EQ(manager().getDialogFieldY(), y0);
	int height = -1;
	ASSERT_TRUE(manager().setHudText(MenuManager::kDialogSlot, "one line", &height));
	// The height handed back is the text's own height plus 4, cut to a whole number.
	EXPECT_EQ(height, static_cast<int>(number(kDialog, "textHeight")) + 4);
	EXPECT_EQ(static_cast<int>(number(kDialog, "_y")), y0) << "a short line leaves the box";

	ASSERT_TRUE(manager().setHudText(MenuManager::kDialogSlot, "<font size=\"80\">Tall</font>", &height));
	const int tall = static_cast<int>(number(kDialog, "textHeight"));
	// Guards the test itself: if the large text fitted below the box's home position, no move
	// would be due and the next checks would prove nothing.
	ASSERT_GT(tall + 4, ml::kStageHeight - y0) << "the test's text must not fit under the box";
	EXPECT_EQ(height, tall + 4);
	// The top goes to 310 less the text's height, so with the 4 added the box ends at 314 whatever
	// its height. A text 100 high, for example, puts the top at 210 and gives a height of 104.
	EXPECT_EQ(static_cast<int>(number(kDialog, "_y")), 310 - tall) << "its bottom stays on the stage";

	ASSERT_TRUE(manager().setHudText(MenuManager::kDialogSlot, "short again", &height));
	EXPECT_EQ(static_cast<int>(number(kDialog, "_y")), y0) << "back where the movie put it";
}

// First steps the phases by calling the end callback by hand, then lets the movie make the same
// calls from its show and hide clips.
TEST_F(MenuManagerTest, TheMoviesIntroCallsBackAtTheEndOfItsShowAndHide)
{
	load();
	// The callback carries no argument, so what it does depends on the current phase: three calls
	// lead from idle to shown, to hiding and back to idle.
	manager().onChapterIntroEnd();
	EXPECT_EQ(manager().getIntroPhase(), MenuManager::INTRO_SHOWN) << "a call while idle: phase 1";
	manager().onChapterIntroEnd();
	EXPECT_EQ(manager().getIntroPhase(), MenuManager::INTRO_HIDING);
	manager().onChapterIntroEnd();
	EXPECT_EQ(manager().getIntroPhase(), MenuManager::INTRO_IDLE);

	manager().showChapterIntro(1, 1, 0, 4118, 4140, 0);
	EXPECT_EQ(manager().getIntroPhase(), MenuManager::INTRO_SHOWING);
	EXPECT_EQ(manager().getIntroChapter(), 1);
	EXPECT_TRUE(visible(ml::kIntroClip));
	// The limit of ten frames makes a movie that fails to call back end in a failed check below
	// instead of an endless loop.
	for (int i = 0; i < 10 && manager().getIntroPhase() == MenuManager::INTRO_SHOWING; ++i)
		frame();
	EXPECT_EQ(manager().getIntroPhase(), MenuManager::INTRO_SHOWN) << "the show's last frame called back";
	manager().hideChapterIntro();
	EXPECT_EQ(manager().getIntroPhase(), MenuManager::INTRO_HIDING);
	for (int i = 0; i < 10 && manager().getIntroPhase() == MenuManager::INTRO_HIDING; ++i)
		frame();
	EXPECT_EQ(manager().getIntroPhase(), MenuManager::INTRO_IDLE);
	// The chapter number is kept through the hide and goes back to 0 once the hide has ended.
	EXPECT_EQ(manager().getIntroChapter(), 0);
	EXPECT_FALSE(visible(ml::kIntroClip));
}

// The movie outlives a level: what the level's lines wrote into it goes at the unload, so that a
// later level neither shows nor keeps them and no refresh brings one back.
TEST_F(MenuManagerTest, ALevelsLinesLeaveTheMovieWithTheLevel)
{
	load();
	const auto text = [](const std::string& path) {
		// A null answer becomes a text of its own, so a field that cannot be found does not pass
		// for one that was emptied.
		const char* value = fx().GetText(fx().Find(path.c_str()));
		return std::string(value != nullptr ? value : "(no field)");
	};
	const std::string intro = std::string(ml::kIntroClip) + ".";
	const std::string introChapter = intro + ml::kIntroFields[0];
	const std::string introMission = intro + ml::kIntroFields[1];
	// Fills the movie in each way used here: two slots by text, one by id, then the dialogue arrow
	// and the intro's own fields. Clearing has to undo all of them.
	ASSERT_TRUE(manager().setHudText(MenuManager::kDialogSlot, "Meet me at the fountain."));
	ASSERT_TRUE(manager().setHudText(9, "Reach the quay"));
	ASSERT_TRUE(manager().setHudTextId(12, 4118));
	manager().showDialogArrow();
	manager().showChapterIntro(3, 2, 0, 4118, 4140, 0);
	ASSERT_EQ(text(introChapter), "3") << "the movie's intro wrote its fields";
	ASSERT_EQ(text("Texts.txtCutsceneDialog"), "Meet me at the fountain.");

	manager().clearLevelTexts();
	for (const std::string& path : {std::string("Texts.txtCutsceneDialog"), std::string("Texts.txtMissionObjective"),
			 std::string("Texts.txtMissionTitle"), introChapter, introMission})
		EXPECT_EQ(text(path), "") << path;
	EXPECT_FALSE(visible("Texts.txtCutsceneDialog"));
	EXPECT_FALSE(visible(ml::kDialogArrowClip));
	EXPECT_EQ(manager().getShownHudTextCount(), 0);
	EXPECT_EQ(manager().getHudText(MenuManager::kDialogSlot), nullptr);
	EXPECT_EQ(manager().getHudTextId(12), -1);
	// A refresh writes the captions again from their remembered ids. Had slot 12 kept 4118, the
	// title of the old level would come back at this point.
	manager().refreshHudTexts();
	EXPECT_EQ(text("Texts.txtMissionTitle"), "") << "the caption's id was forgotten";
	EXPECT_FALSE(visible("Texts.txtMissionTitle"));

	// The intro on screen leaves by the movie's own hide, which lets its pictures go.
	EXPECT_EQ(manager().getIntroPhase(), MenuManager::INTRO_HIDING);
	// No frame ran between showing the intro and clearing, so the hide begins while the show is
	// still at its start. It must reach idle from there too.
	for (int i = 0; i < 20 && manager().getIntroPhase() != MenuManager::INTRO_IDLE; ++i)
		frame();
	EXPECT_EQ(manager().getIntroPhase(), MenuManager::INTRO_IDLE);
	EXPECT_EQ(manager().getIntroChapter(), 0);
	EXPECT_FALSE(visible(ml::kIntroClip));

	// With no intro up and no movie, nothing is asked of either.
	manager().clearLevelTexts();
	EXPECT_EQ(manager().getIntroPhase(), MenuManager::INTRO_IDLE);
	manager().shutdown();
	manager().clearLevelTexts();
	EXPECT_EQ(manager().getHudText(MenuManager::kDialogSlot), nullptr);
}

// The menus' opener answers -1 where a seek leaves the file at its end, for the seek to the end and
// for a close at the end; a missing path still gives a file, empty, so it stands at its end at once.
TEST_F(MenuManagerTest, TheOpenerAnswersMinusOneWhereTheFileEnds)
{
	load();
	// Ten bytes, so position 10 is the end of the file and 9 is the last byte; the rows below are
	// built around that border.
	ASSERT_TRUE(Tree.writeData("ten.bin", "0123456789"));
	struct SCase
	{
		const char* name;
		std::function<int(vecta::qs_file&)> run;
		int answer;
	};
	char buffer[16] = {};
	// The answer -1 does not mean the same in each row. Seeking to the end answers -1 and yet
	// moves there, as the tell of 10 shows, while a seek to 11 is refused and leaves the place at
	// 4. A caller that reads -1 as a plain failure would misjudge the first.
	const SCase cases[] = {
		{"read 4", [&](vecta::qs_file& f) { return f.read_bytes(buffer, 4); }, 4},
		{"write", [](vecta::qs_file& f) { return f.write_bytes("ab", 2); }, 0},
		{"seek inside", [](vecta::qs_file& f) { return f.set_position(5); }, 0},
		{"tell after the seek", [](vecta::qs_file& f) { f.set_position(5); return f.get_position(); }, 5},
		{"seek onto the end", [](vecta::qs_file& f) { return f.set_position(10); }, -1},
		{"seek past the end", [](vecta::qs_file& f) { return f.set_position(11); }, -1},
		{"seek to end", [](vecta::qs_file& f) { return f.go_to_end(); }, -1},
		{"tell at the end", [](vecta::qs_file& f) { f.go_to_end(); return f.get_position(); }, 10},
		{"end of file in the middle", [](vecta::qs_file& f) { f.set_position(3); return f.get_eof() ? 1 : 0; }, 0},
		{"end of file at the end", [](vecta::qs_file& f) { f.go_to_end(); return f.get_eof() ? 1 : 0; }, 1},
		{"close in the middle", [](vecta::qs_file& f) { f.set_position(3); return f.close(); }, 0},
		{"close at the end", [](vecta::qs_file& f) { f.go_to_end(); return f.close(); }, -1},
		{"a refused seek leaves the place", [](vecta::qs_file& f) { f.set_position(4); f.set_position(11); return f.get_position(); }, 4},
	};
	// The file is opened afresh for each row, so each starts at position 0 and a close in one row
	// does not affect the next.
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		vecta::qs_file file("./ten.bin", "rb");
		ASSERT_FALSE(file.get_error());
		EXPECT_EQ(c.run(file), c.answer);
	}
	vecta::qs_file missing("./none.bin", "rb");
	EXPECT_FALSE(missing.get_error()) << "a file even for a missing path";
	EXPECT_EQ(missing.read_bytes(buffer, 4), 0);
	// The file has no bytes, so position 0 is already its end, and a seek that would succeed on a
	// file with contents answers -1 here.
	EXPECT_EQ(missing.set_position(0), -1);
	EXPECT_EQ(missing.close(), -1);
}

TEST_F(MenuManagerTest, ATextureThatDoesNotLoadIsNullAndNotKeptAndAnIntroOutsideTheTableLoadsNothing)
{
	// The table is the number of names followed by the names themselves. It has to be written
	// before load(), which reads it during set-up.
	std::string table = DataTree::int32LE(ml::kChapterCount);
	for (const char* name : ml::kChapterPictures)
		table += DataTree::textLE(name);
	ASSERT_TRUE(Tree.writeData("ChapterTextures.array", table));
	load();
	lumora::video::CTextureManager* textures = vecta::null_render_handler::get_null_driver()->getTextureManager();
	ASSERT_NE(textures, nullptr);
	manager().setTextureManager(textures);
	ASSERT_EQ(manager().getChapterTextures().getCount(), ml::kChapterCount);
	// The table is indexed from 0, so chapter 2 stands at index 1.
	EXPECT_STREQ(manager().getChapterTextures().getName(1), "./chapter2.bmp");
	EXPECT_EQ(MenuManager::loadMenuTexture("./no-such-picture.bmp", 0, 0), nullptr);
	// A failed load leaves no entry behind, so a null texture does not take up a place among the
	// menu's textures.
	EXPECT_EQ(manager().getMenuTextureCount(), 0);
	manager().showChapterIntro(9, 1, 0, 4118, 4140, 0);
	for (int i = 0; i < ml::kChapterCount; ++i)
		EXPECT_EQ(manager().getChapterTextures().getTexture(i), nullptr) << i;
}

//! The pictures as small BMP files in the data folder, read by a texture manager of a null driver
//! over a file system on that folder, which the manager is given before its set-up.
class MenuManagerPicturesTest : public MenuManagerTest
{
protected:
	// Gives the driver a real file system over the test's folders, so textures are read from the
	// BMP files written below instead of from memory.
	struct SFileDevice : StubDevice
	{
		explicit SFileDevice(brix::Fs& roots) { FileSystem = new lumora::io::CBrixFileSystem(&roots); }
	};

	MenuManagerPicturesTest()
	{
		std::string table = DataTree::int32LE(ml::kChapterCount);
		for (const char* name : ml::kChapterPictures)
			table += DataTree::textLE(name);
		EXPECT_TRUE(Tree.writeData("ChapterTextures.array", table));
		// The pictures are 2 pixels wide and the placeholder 1, so a texture's width tells which
		// of them was loaded.
		for (const char* name : ml::kChapterPictures)
			writePicture(name, 2);
		writePicture(ml::kChapter2SecondPicture, 2);
		writePicture(ml::kOnePixelPicture, 1);
	}
	// The movie holds the manager's textures: it goes before the driver does.
	~MenuManagerPicturesTest() override { manager().shutdown(); }

	void writePicture(const char* name, std::uint32_t side)
	{
		bmp_writer::SBmp bmp;
		// One plain colour over a square of the given side; the tests look at the size and not at
		// the pixels.
		bmp.Pixels.assign(side, std::vector<std::uint32_t>(side, 0x3CB43Cu));
		const bmp_writer::Bytes bytes = bmp_writer::write(bmp);
		// The names begin with "./", which the movie and the texture manager use. Adding 2 skips
		// it, so "./chapter2.bmp" is written as "chapter2.bmp" in the data folder.
		EXPECT_TRUE(Tree.writeData(name + 2, std::string(bytes.begin(), bytes.end()))) << name;
	}
	lumora::video::CTextureManager& textures() { return *Driver.getTextureManager(); }
	// Asks for the id alone, which does not load anything; getTexture() with a name would fetch
	// the picture and so spoil the check.
	bool loaded(const char* name) { return textures().getId(name) != lumora::video::INVALID_ID; }
	//! The texture behind the movie's bitmap exported as name.
	static lumora::video::ITexture* behind(const char* name)
	{
		// Gives null if the movie exports nothing under that name, if the export is not a bitmap,
		// or if it has no bitmap data.
		vecta::character_def* def = fx().GetRoot()->get_movie_definition()->get_exported_resource(vecta::qs_string(name));
		if (def == nullptr || !def->is(vecta::AS_BITMAP))
			return nullptr;
		vecta::bitmap_info* bitmap = static_cast<vecta::bitmap_character_def*>(def)->get_bitmap_info();
		return bitmap != nullptr ? bitmap->get_texture() : nullptr;
	}

	// Device must stay above Driver, which takes its address. Both are destroyed before the base
	// class's destructor runs, so the shutdown there would come too late for the textures; hence
	// this class's own destructor.
	SFileDevice Device{Roots};
	lumora::video::CNullDriver Driver{&Device};
};

TEST_F(MenuManagerPicturesTest, AChapterTwoIntroLoadsItsPicturesAndItsEndRemovesThem)
{
	// Handed over before load(), so the set-up already finds a place to get its pictures from.
	manager().setTextureManager(&textures());
	load();
	ASSERT_EQ(manager().getChapterTextures().getCount(), ml::kChapterCount);
	for (const char* name : ml::kChapterPictures)
		EXPECT_FALSE(loaded(name)) << name << " waits for an intro";
	// Loaded ahead so that the counts below see only the pictures.
	lumora::video::ITexture* const placeholder = textures().getTexture(ml::kOnePixelPicture).get();
	ASSERT_NE(placeholder, nullptr);
	ASSERT_EQ(placeholder->getWidth(), 1u);

	struct SCase
	{
		int mission;
		int pictures;
	};
	// Missions 1 and 3 of chapter 2 need one picture and mission 4 needs two. Running them one
	// after another also shows that a chapter can be shown again after its pictures were removed.
	for (const SCase c : {SCase{1, 1}, SCase{3, 1}, SCase{4, 2}})
	{
		SCOPED_TRACE(c.mission);
		const int before = textures().getTextureCount();
		// What the movie had for the second picture before this round; with one picture to load,
		// this must be left as it was.
		lumora::video::ITexture* const secondBefore = behind(ml::kChapter2SecondPicture);
		manager().showChapterIntro(2, c.mission, 0, 4118, 4140, 0);
		EXPECT_EQ(textures().getTextureCount(), before + c.pictures);
		lumora::video::ITexture* picture = manager().getChapterTextures().getTexture(1);
		ASSERT_NE(picture, nullptr);
		// Looks the texture up by id, so the comparison proves that the chapter table and the
		// texture manager hold the same object.
		EXPECT_EQ(picture, textures().getTexture(textures().getId(ml::kChapterPictures[1])).get());
		EXPECT_EQ(picture->getWidth(), 2u) << "the picture itself, not the placeholder";
		EXPECT_EQ(behind(ml::kChapterPictures[1]), picture);
		// The second picture is kept at index 0, which by number belongs to chapter 1. The check
		// that chapter 1's own picture is not loaded rules out a mix-up.
		lumora::video::ITexture* second = manager().getChapterTextures().getTexture(0);
		EXPECT_EQ(loaded(ml::kChapter2SecondPicture), c.pictures == 2);
		if (c.pictures == 2)
		{
			ASSERT_NE(second, nullptr);
			EXPECT_EQ(second, textures().getTexture(textures().getId(ml::kChapter2SecondPicture)).get());
			EXPECT_EQ(behind(ml::kChapter2SecondPicture), second);
		}
		else
		{
			EXPECT_EQ(second, nullptr);
			EXPECT_EQ(behind(ml::kChapter2SecondPicture), secondBefore);
		}
		EXPECT_FALSE(loaded(ml::kChapterPictures[0]));

		for (int i = 0; i < 10 && manager().getIntroPhase() == MenuManager::INTRO_SHOWING; ++i)
			frame();
		ASSERT_EQ(manager().getIntroPhase(), MenuManager::INTRO_SHOWN);
		manager().hideChapterIntro();
		for (int i = 0; i < 10 && manager().getIntroPhase() == MenuManager::INTRO_HIDING; ++i)
			frame();
		ASSERT_EQ(manager().getIntroPhase(), MenuManager::INTRO_IDLE) << "the movie's hide called back";

		EXPECT_EQ(manager().getIntroChapter(), 0);
		EXPECT_EQ(textures().getTextureCount(), before) << "the pictures left the texture manager";
		EXPECT_FALSE(loaded(ml::kChapterPictures[1]));
		EXPECT_FALSE(loaded(ml::kChapter2SecondPicture));
		// Once the intro has ended, the table holds no texture and the movie's bitmaps all point
		// to the placeholder, so the movie is not left with pointers to removed textures.
		for (int i = 0; i < ml::kChapterCount; ++i)
		{
			EXPECT_EQ(manager().getChapterTextures().getTexture(i), nullptr) << i;
			EXPECT_EQ(behind(ml::kChapterPictures[i]), placeholder) << i;
		}
		if (c.pictures == 2)
		{
			EXPECT_EQ(behind(ml::kChapter2SecondPicture), placeholder);
		}
		// Asking the loader for a chapter picture outside an intro gives the placeholder. The
		// movie can thus ask at any time without bringing a large picture into memory.
		EXPECT_EQ(MenuManager::loadMenuTexture(ml::kChapterPictures[1], 0, 0), placeholder);
		EXPECT_EQ(MenuManager::loadMenuTexture(ml::kChapter2SecondPicture, 0, 0), placeholder);
		EXPECT_FALSE(loaded(ml::kChapterPictures[1])) << "the loader did not fetch the picture";
	}
}

// Walks through the states a player meets first, pressing the movie's real buttons, to check that
// each one leads on or closes.
TEST_F(MenuManagerTest, TheFrontEndStatesInTheirLeastForm)
{
	load();
	// The main menu without a save file: continue is disabled, the others lead on.
	manager().pushMenu("MainMenu", true);
	auto* buttons = dynamic_cast<WidgetMainMenu*>(manager().getWidget(0));
	ASSERT_NE(buttons, nullptr);
	EXPECT_TRUE(buttons->isShown());
	EXPECT_FALSE(buttons->isButtonEnabled(0)) << "continue needs a save file";
	// Starts at 1 because button 0 is the disabled one checked above.
	for (int n = 1; n < WidgetMainMenu::kButtonCount; ++n)
		EXPECT_TRUE(buttons->isButtonEnabled(n)) << n;
	ASSERT_TRUE(menus_test::releaseOn("widgetMainMenu.btnMain2"));
	EXPECT_TRUE(manager().isCurrentState("OptionVolumes"));
	manager().closeAllMenus(true);

	// The pop-up leaves by itself once its 5000 ms are over.
	Calls.clear();
	Sounds.clear();
	manager().pushMenu("Achievement", true);
	// The push itself was silent, so this sound belongs to the pop-up and plays in spite of the
	// flag.
	EXPECT_EQ(sounds(), std::vector<int>{105});
	// Runs 147 frames, as 147 * 34 = 4998 is the last multiple of 34 below 5000. The next frame
	// would bring it to 5032, past the limit.
	for (int elapsed = 34; elapsed <= 5000; elapsed += 34)
		frame();
	EXPECT_TRUE(manager().isCurrentState("Achievement")) << "still there after 4998 ms";
	frames(2);
	EXPECT_EQ(manager().getMenuDepth(), 0);

	// The tutorial boxes close on their buttons.
	struct SCase
	{
		const char* state;
		const char* button;
	};
	for (const SCase c : {SCase{"Tutorial", "widgetTutorial.btnClose"}, SCase{"BlockingTutorial", "widgetTutoBlock.btnOk"}})
	{
		SCOPED_TRACE(c.state);
		// A menu lies below the box, so the check after the press shows that the button took away
		// the box alone and not the whole stack.
		manager().pushMenu("MainMenu", true);
		manager().pushMenu(c.state, true);
		ASSERT_TRUE(menus_test::releaseOn(c.button));
		EXPECT_TRUE(manager().isCurrentState("MainMenu"));
		manager().closeAllMenus(true);
	}
}

} // namespace menu_manager_test
