/*
 * Runs the application one tick at a time against a hand-stepped clock and a driver that writes
 * its calls into a journal, then judges each tick by its buffer swaps, journal and state updates.
 * The first tick performs the start-up and creates the probe state through the factory, so most
 * tests spend a Tick(0) before they arrange anything. Movie, stop, hold and sound state lives in
 * globals and singletons, which is why the fixture resets them around each test. Updatables,
 * overlays and number sheets are locals of the tests and are unregistered before they go out of
 * scope.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "aurix/ios/AurixIphone.h"
#include "bridge/HostBridge.h"
#include "Core/AppGlobals.h"
#include "Core/Application.h"
#include "Core/IApplicationFrameObserver.h"
#include "Core/IOverlay.h"
#include "Core/IUpdatable.h"
#include "Data/Text/StringManager.h"
#include "fixtures/RecordingDriver.h"
#include "fixtures/StubDevice.h"
#include "fixtures/TempDir.h"
#include "Game/Events/EventDispatcher.h"
#include "game/audio/SoundTestSupport.h"
#include "Game/Menus/MenuManager.h"
#include "game/support/PackMenus.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/States/GSTestFill.h"
#include "IO/Audio/SoundEmitter.h"
#include "IO/Audio/SoundManager.h"
#include "lumora/IDevice.h"
#include "lumora/os/CTimer.h"
#include "lumora/video/C2DDriver.h"
#include "Movie/MovieInterface.h"
#include "Movie/MovieState.h"
#include "StateMachine/State.h"
#include "StateMachine/StateMachine.h"
#include "Utils/Tweak/DebugNumberPrinter.h"

namespace
{

// The device timer, stepped by the test.
class StepTimer : public lumora::CTimer
{
public:
	std::uint32_t getRealTime() const override { return Now; }
	// Starts well above zero, so a test can turn the unsigned clock back by 500 without wrapping
	// it.
	std::uint32_t Now = 10000;
};

// A recording driver that also notes the 3D lines it is asked to draw.
class LineRecordingDriver : public RecordingDriver
{
public:
	void draw3DLines(lumora::core::vector3d<float>*, unsigned short*, lumora::video::SColor*, unsigned int vertexCount,
					 unsigned int lineCount) override
	{
		// Vertices come first, then lines: a single debug line reads "draw3DLines 2 1".
		record("draw3DLines " + std::to_string(vertexCount) + " " + std::to_string(lineCount));
	}
};

// A device with a recording driver and a stepped timer; runImpl does nothing.
class TestDevice : public StubDevice
{
public:
	TestDevice()
	{
		// The stub's own timer is released before its pointer is overwritten.
		Timer->drop();
		Clock = new StepTimer();
		Timer = Clock;
		Driver = new LineRecordingDriver();
		VideoDriver = Driver;
		// The 2D driver wraps the same recording driver, so 2D and 3D calls share one journal and
		// their relative order can be checked.
		Driver2D = new lumora::video::C2DDriver(Driver);
	}

	StepTimer* Clock;
	RecordingDriver* Driver;
};

class TestApplication : public Application
{
public:
	TestApplication() = default;
};

// Keeps the step of each call, so both the number of calls and the capped times can be read back.
class CountingUpdatable : public IUpdatable
{
public:
	void Update(double dtMs) override { seen.push_back(dtMs); }
	std::vector<double> seen;
};

class LayerOverlay : public IOverlay
{
public:
	LayerOverlay(RecordingDriver* driver, int layer, std::string name) : driver(driver), layer(layer), name(std::move(name)) {}
	// Writes to the driver's journal, where the order of the entries is the order of drawing.
	void Render2D() override { driver->record("overlay " + name); }
	int GetLayer() const override { return layer; }
	RecordingDriver* driver;
	int layer;
	std::string name;
};

// A first state that records its frame time and can push a state or refuse drawing.
class ProbeState : public State
{
public:
	void Enter(StateMachine&) override {}
	void Exit(StateMachine&) override {}
	void Update(StateMachine& m) override
	{
		deltas.push_back(m.GetDeltaTime());
		if (changeNext)
		{
			// The replacement is the same size, so it may well reuse this state's address.
			m.ChangeState(makeProbe());
			return;
		}
		if (pushNext)
		{
			// Cleared before the push, so one request pushes one state.
			pushNext = false;
			m.PushState(new GSTestFill());
		}
	}
	bool IsRenderable() override { return renderable; }
	std::vector<double> deltas;
	bool pushNext = false;
	bool changeNext = false;
	bool renderable = true;
	static State* makeProbe();
};

// The newest probe, not owned here. It is set when the factory runs in the first tick and is not
// reset when states are popped, so use it only while that probe is on the stack.
ProbeState* gProbe = nullptr;
State* ProbeState::makeProbe()
{
	gProbe = new ProbeState();
	return gProbe;
}
State* makeProbe()
{
	return ProbeState::makeProbe();
}

//! The application frame's ordered steps as they ran; into the driver's journal too while it is set.
class FrameStepJournal : public IApplicationFrameObserver
{
public:
	void stepRan(E_APPLICATION_FRAME_STEP step) override
	{
		// The step's value is the index into the name table, so names and enumeration must keep
		// the same order.
		entries.emplace_back(ApplicationFrameStepNames[step]);
		if (driver != nullptr)
			driver->record(entries.back());
	}
	int count(const std::string& step) const
	{
		return static_cast<int>(std::count(entries.begin(), entries.end(), step));
	}
	std::vector<std::string> entries;
	// While null, steps go to the entries only. Setting it interleaves them with the driver's
	// calls.
	RecordingDriver* driver = nullptr;
};

class ApplicationFrameTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ResetAppGlobals();
		ResetMovieState();
		host::HostBridge::Get().Reset();
		soundtest::resetAudio();
		aurix::AurixIphone::getInstance()->SetManualUpdate(true);
		MenuManager::getInstance().shutdown();
		// States left on the shared machine by an earlier test go before the new application is
		// built.
		ClearStates();
		Application::ForgetInstance();
		app = new TestApplication();
		// A new device for each set-up brings the clock back to 10000 and an empty journal.
		device = new TestDevice();
		app->SetDevice(device);
		device->drop(); // the application holds it now
		// Only stored here; the probe does not exist until the first tick.
		app->SetFirstStateFactory(makeProbe);
		app->SetFrameObserver(&steps);
	}

	void TearDown() override
	{
		ClearStates();
		// Tests that destroy the application themselves set the pointer to null, and deleting null
		// does nothing.
		delete app;
		Application::ForgetInstance();
		ResetAppGlobals();
		ResetMovieState();
	}

	static void ClearStates()
	{
		StateMachine& m = StateMachine::GetInstance();
		while (m.GetStateCount() > 0)
			m.PopState();
	}

	//! Advances the device clock, then runs one tick; answers the number of swaps in that tick.
	int Tick(std::uint32_t advanceMs)
	{
		device->Clock->Now += advanceMs;
		// The journal also holds the swaps of earlier ticks, so only the difference belongs to
		// this one. Clear the journal between ticks, not during one.
		const int before = Swaps();
		app->Update();
		return Swaps() - before;
	}
	int Swaps() const { return device->Driver->count("swapBuffers 0"); }

	FrameStepJournal steps;
	TestApplication* app = nullptr;
	TestDevice* device = nullptr;
};

TEST_F(ApplicationFrameTest, FirstTickStartsUpAndDrawsAFrameInTheFixedOrder)
{
	device->Driver->Calls.clear();
	// A debug line and a script fade, so that the world's lines and the script layer show in the pass.
	GS3DStuff::DebugDrawLine({0, 0, 0}, {10, 0, 0}, 0xFFFF0000u);
	// The fade's 128 is 0x80 and returns as the alpha of the rectangle 80000000 expected below.
	ScriptManager::getInstance()->setFade(1000, 128);
	// The steps that draw nothing here write into the driver's journal, so one list shows the
	// order of the whole render pass.
	steps.driver = device->Driver;
	EXPECT_EQ(Tick(0), 1);
	steps.driver = nullptr;
	ASSERT_NE(gProbe, nullptr);
	EXPECT_EQ(StateMachine::GetInstance().GetTopState(), gProbe);
	std::vector<std::string> frame;
	// The start-up makes driver calls of its own, so the comparison begins at the frame's first
	// call. If that call is absent the list stays empty and the comparison fails.
	const auto begin = std::find(device->Driver->Calls.begin(), device->Driver->Calls.end(), "setClearColor FF000000");
	frame.assign(begin, device->Driver->Calls.end());
	const std::vector<std::string> expected = {
		"setClearColor FF000000", "beginScene", "clearBuffers 3", "input modes 3D",
		"draw3DLines 2 1", "beginScene2D", "input modes 2D",
		"draw2DRectangle 80000000 0 0 320 480", "endScene2D", "menus draw",
		"endScene", "swapBuffers 0"};
	// The script manager is a singleton, so the fade would otherwise stay for later tests.
	ScriptManager::getInstance()->clearFullScreenFade();
	EXPECT_EQ(frame, expected);
	EXPECT_EQ(device->Driver->BatchIndexRangeLimit, 96);
	EXPECT_EQ(host::HostBridge::Get().statusBarOrientation, 3);
}

TEST_F(ApplicationFrameTest, TheApplicationTakesItsCinematicHudsSkipListenerWithIt)
{
	Tick(0);
	EventDispatcher* dispatcher = EventDispatcher::getInstance();
	// Flushed before each query, so that nothing still pending affects the answer.
	dispatcher->flushPending();
	ASSERT_TRUE(dispatcher->hasListeners(EVENT_BUTTON)) << "the start-up's cinematic HUD listens to buttons";
	// With the states gone first, a listener that remains after the delete cannot be excused as
	// one of theirs.
	ClearStates();
	delete app;
	// Keeps TearDown from deleting the application a second time.
	app = nullptr;
	dispatcher->flushPending();
	EXPECT_FALSE(dispatcher->hasListeners(EVENT_BUTTON));
}

TEST_F(ApplicationFrameTest, FrameTimeIsCappedAt100AndNeverNegative)
{
	CountingUpdatable counter;
	Tick(0);
	// Added after the start-up tick, so its first entry is the 250 ms step, cut to 100.
	app->AddUpdatable(&counter);
	Tick(250);
	Tick(16);
	device->Clock->Now -= 500; // a clock that went back must not give a negative step
	Tick(0);
	EXPECT_EQ(counter.seen, (std::vector<double>{100.0, 16.0, 0.0}));
	ASSERT_GE(gProbe->deltas.size(), 3u);
	// The probe also saw the start-up tick, so its list runs one ahead of the counter's: index 1
	// here is the counter's index 0.
	EXPECT_DOUBLE_EQ(gProbe->deltas[1], 100.0);
	// The start-up tick and the three after it, the zero-length one included.
	EXPECT_EQ(steps.count("menus update"), 4);
	// The counter lives on this test's stack while the application lasts until TearDown, so it
	// must be unregistered here.
	app->RemoveUpdatable(&counter);
}

TEST_F(ApplicationFrameTest, TickWhoseUpdatePushesAStateDrawsNothingAndTheNextDrawsTheNewTop)
{
	Tick(0);
	gProbe->pushNext = true;
	// The top that was updated is no longer the top when drawing is due, so the tick ends without
	// a swap.
	EXPECT_EQ(Tick(16), 0);
	device->Driver->Calls.clear();
	EXPECT_EQ(Tick(16), 1);
	// The new top is the fill state, which fills the whole render target.
	// The start-up turned the screen (orientation 3), so the target is the window turned.
	const lumora::core::dimension2d<std::int32_t> size = device->Driver->getCurrentRenderTargetSize();
	const std::string fill = "draw2DRectangle FF2A7FD4 0 0 " + std::to_string(size.Width) + " " + std::to_string(size.Height);
	EXPECT_EQ(device->Driver->getOrientation(), lumora::video::EO_270);
	EXPECT_EQ(device->Driver->count(fill), 1) << ::testing::PrintToString(device->Driver->Calls);
}

// Pops the top and pushes a fresh state of the same size, which usually lands at the same address.
class ReplacingUpdatable : public IUpdatable
{
public:
	void Update(double) override
	{
		if (!armed)
			return;
		armed = false;
		// Held as a bare address for comparison only; the state must not be used after the pop.
		const void* before = StateMachine::GetInstance().GetTopState();
		StateMachine::GetInstance().PopState();
		StateMachine::GetInstance().PushState(makeProbe());
		reusedAddress = before == gProbe;
	}
	bool armed = false;
	bool reusedAddress = false;
};

TEST_F(ApplicationFrameTest, TickThatReplacesTheTopDrawsNothingEvenWhenTheAddressIsReused)
{
	ReplacingUpdatable replacer;
	Tick(0);
	app->AddUpdatable(&replacer);
	replacer.armed = true;
	// The pop and push leave one state on the stack as before, possibly at the same address, so
	// neither the count nor the pointer reveals the change. The allocator decides on reuse, so it
	// is reported and not asserted.
	EXPECT_EQ(Tick(16), 0) << "address reused: " << replacer.reusedAddress;
	EXPECT_EQ(Tick(16), 1);
	app->RemoveUpdatable(&replacer);
}

TEST_F(ApplicationFrameTest, TopStateThatRefusesDrawingSuppressesTheWholeRenderPass)
{
	Tick(0);
	gProbe->renderable = false;
	// Both journals are emptied after the start-up, so whatever they hold afterwards comes from
	// the refused tick.
	device->Driver->Calls.clear();
	steps.entries.clear();
	EXPECT_EQ(Tick(16), 0);
	// Not even a clear or a scene start may appear.
	EXPECT_TRUE(device->Driver->Calls.empty());
	EXPECT_EQ(steps.count("menus draw"), 0);
}

TEST_F(ApplicationFrameTest, OverlaysDrawByLayerKeepingInsertionOrderForEqualLayers)
{
	// Added in the order 5a, 1, 5b and drawn as 1, 5a, 5b: the lower layer moves ahead while the
	// two equal ones keep their order.
	LayerOverlay first(device->Driver, 5, "5a"), low(device->Driver, 1, "1"), second(device->Driver, 5, "5b");
	app->AddOverlay(&first);
	app->AddOverlay(&low);
	app->AddOverlay(&second);
	app->AddOverlay(nullptr);
	device->Driver->Calls.clear();
	Tick(0);
	std::vector<std::string> overlays;
	for (const std::string& c : device->Driver->Calls)
		if (c.rfind("overlay ", 0) == 0)
			overlays.push_back(c);
	EXPECT_EQ(overlays, (std::vector<std::string>{"overlay 1", "overlay 5a", "overlay 5b"}));
	app->RemoveOverlay(&first);
	app->RemoveOverlay(&low);
	app->RemoveOverlay(&second);
}

TEST_F(ApplicationFrameTest, RemovingAnUpdatableListedTwiceRemovesBothAndNullIsIgnored)
{
	CountingUpdatable counter;
	app->AddUpdatable(&counter);
	app->AddUpdatable(&counter);
	app->AddUpdatable(nullptr);
	Tick(0);
	// Being listed twice means two calls in one tick.
	EXPECT_EQ(counter.seen.size(), 2u);
	app->RemoveUpdatable(&counter);
	app->RemoveUpdatable(nullptr);
	Tick(16);
	// Still 2: the single removal took out both entries, or this tick would have added a third.
	EXPECT_EQ(counter.seen.size(), 2u);
}

// Whether multitasking is supported, and the hold in milliseconds that goes with it.
struct HoldCase
{
	bool multitask;
	std::uint32_t limit;
};

TEST_F(ApplicationFrameTest, LateStartUpWaitsPastTheHoldAfterTheMovieIsFirstSeenPreloaded)
{
	// The pack's menu movie for the late start-up to load.
	menus_test::SPackMenus menusUp;
	for (const HoldCase c : {HoldCase{false, 1000}, HoldCase{true, 7500}})
	{
		SCOPED_TRACE(c.limit);
		// Each case needs fresh globals and a new application. The fixture is already set up when
		// the loop begins, so it is torn down first, and the last case is left for the framework
		// to tear down.
		TearDown();
		SetUp();
		app->GetAppSettings().isMultitaskSupported = c.multitask;
		gMovieState.requested = true; // the logo movie is loading
		Tick(0);
		Tick(5000);
		EXPECT_EQ(gHoldStart, 0u) << "no hold before the movie is preloaded";
		gMovieState.preloaded = true;
		// The tick that first sees the movie preloaded records the clock as the start of the hold.
		Tick(0);
		const std::uint32_t start = gHoldStart;
		EXPECT_EQ(start, device->Clock->Now);
		// The hold is measured on the clock, not on the capped frame times. With a limit of 1000
		// this tick reaches 1000 and still waits, and the next reaches 1001 and passes; summed
		// steps would give only 100 and 101.
		Tick(c.limit);
		EXPECT_FALSE(gLateInitDone) << "exactly the limit is not enough";
		EXPECT_EQ(Tick(1), 1);
		EXPECT_TRUE(gLateInitDone);
		EXPECT_EQ(menus_test::visibilityLines({"KoreanRating", "KoreanChart"}),
				  (std::vector<std::string>{"MenuManager::SetVisible KoreanRating hidden",
											"MenuManager::SetVisible KoreanChart hidden"}));
	}
}

TEST_F(ApplicationFrameTest, NoFrameStepRunsWhileAMovieIsPlaying)
{
	Tick(0);
	TempDir dir;
	dir.write("movie.m4v", "not decoded");
	// The content is no real movie: the test needs playback to count as started, not pictures.
	ASSERT_NE(PlayMovieFile(dir.file("movie.m4v").c_str(), false), nullptr);
	EXPECT_EQ(Tick(16), 0);
	// Ends the playback, so the very next tick draws again.
	ResetMovieState();
	EXPECT_EQ(Tick(16), 1);
}

TEST_F(ApplicationFrameTest, AfterAResignTheGameUpdatesWithoutDrawingUntilTheCountdownPasses4000)
{
	Tick(0);
	// Without the world's menus the resign pushes no pause state over the running one.
	MenuManager::getInstance().shutdown();
	// Chooses the countdown. With the flag as the set-up leaves it, a resign stops the frames at
	// once.
	gStopAtOnce = false;
	app->HandleEvent(0x80000009u, nullptr);
	EXPECT_EQ(gStopCountdown, 1);
	int updates = static_cast<int>(gProbe->deltas.size());
	int swaps = 0;
	for (int i = 0; i < 39; ++i) // 1 + 39 x 100 = 3901
		swaps += Tick(100);
	EXPECT_EQ(swaps, 0);
	// The game is updated on each of the 39 undrawn ticks.
	EXPECT_EQ(static_cast<int>(gProbe->deltas.size()), updates + 39);
	EXPECT_EQ(Tick(100), 1); // 4001 passes 4000: one last frame
	EXPECT_TRUE(gStopFrames);
}

TEST_F(ApplicationFrameTest, TheTickOnWhichTheCountdownPassesDrawsOneLastFrameThenNothing)
{
	Tick(0);
	gStopAtOnce = false;
	app->HandleEvent(0x80000009u, nullptr);
	// Skips ahead, so that a single 100 ms tick crosses 4000.
	gStopCountdown = 3950;
	EXPECT_EQ(Tick(100), 1); // 4050 > 4000: stop, and draw this last one
	EXPECT_TRUE(gStopFrames);
	const size_t updates = gProbe->deltas.size();
	EXPECT_EQ(Tick(100), 0);
	// Once stopped, the states are not updated either, unlike during the countdown.
	EXPECT_EQ(gProbe->deltas.size(), updates);
	// This event lifts the stop, and the next tick draws.
	app->HandleEvent(0x80000008u, nullptr);
	EXPECT_EQ(Tick(16), 1);
}

TEST_F(ApplicationFrameTest, ResignBeforeTheFirstLevelStopsFramesAtOnce)
{
	Tick(0);
	// The stop-at-once flag is left as set up, so no countdown runs and the next tick draws
	// nothing.
	app->HandleEvent(0x80000009u, nullptr);
	EXPECT_TRUE(gStopFrames);
	EXPECT_EQ(Tick(16), 0);
}

TEST_F(ApplicationFrameTest, ClosedPromotionViewOnlyResumesSoundsOnTheTickThatNoticesIt)
{
	// Fourteen names make 13 a valid index, the one the menu music is expected under.
	std::vector<std::string> names(14, "sfx_unused.wav");
	names[13] = "m_menu.wav";
	soundtest::SoundTable table(names);
	Tick(0);
	SoundManager::getInstance()->loadSounds();
	// Paused beforehand, so that the cleared flag below shows a real resume.
	SoundManager::getInstance()->pauseAll();
	gPromotionWaiting = true;
	host::HostBridge::Get().promotionViewHasWindow = true;
	// While the view still has its window the tick draws nothing.
	EXPECT_EQ(Tick(16), 0);
	host::HostBridge::Get().promotionViewHasWindow = false;
	const size_t updates = gProbe->deltas.size();
	// The tick that notices the closed view spends itself on the sounds: no update and no swap.
	// Normal frames return with the one after.
	EXPECT_EQ(Tick(16), 0);
	EXPECT_EQ(gProbe->deltas.size(), updates);
	EXPECT_FALSE(SoundManager::getInstance()->getFlags() & SoundManager::ESMF_PAUSED) << "sounds resumed";
	EXPECT_EQ(SoundManager::getInstance()->getMusicStreamResource(), 13);
	ASSERT_NE(SoundManager::getInstance()->getMusicStream(), nullptr);
	EXPECT_TRUE(SoundManager::getInstance()->getMusicStream()->loop);
	EXPECT_EQ(Tick(16), 1);
}

TEST_F(ApplicationFrameTest, SkippedRenderFramesAreCountedDown)
{
	Tick(0);
	// Each undrawn tick uses up one, so the third draws.
	gRenderSkipFrames = 2;
	EXPECT_EQ(Tick(16), 0);
	EXPECT_EQ(Tick(16), 0);
	EXPECT_EQ(Tick(16), 1);
}

TEST_F(ApplicationFrameTest, ScreenQueriesReadTheRenderTarget)
{
	int w, h, cx, cy;
	float sx, sy;
	// Asked before any tick, so the answers do not depend on the start-up. The centre is half of
	// 480 x 320.
	app->GetScreenSize(w, h);
	app->GetScreenCenter(cx, cy);
	app->GetScreenScale(sx, sy);
	EXPECT_EQ(w, 480);
	EXPECT_EQ(h, 320);
	EXPECT_EQ(cx, 240);
	EXPECT_EQ(cy, 160);
	EXPECT_FLOAT_EQ(sx, 1.0f);
	EXPECT_FLOAT_EQ(sy, 1.0f);
}

struct LanguageCase
{
	int language;
	bool keepAll;
	int expected;
};

TEST_F(ApplicationFrameTest, PlatformLanguageSwapsSpanishAndItalianAndDropsUnknownOnes)
{
	// 3 and 4 change places, 5 stays, and 6 and 7 fall back to 0. Keeping all languages lets 6
	// through but does not stop the swap: 4 still gives 3.
	const LanguageCase cases[] = {
		{0, false, 0}, {3, false, 4}, {4, false, 3}, {5, false, 5},
		{6, false, 0}, {7, false, 0}, {6, true, 6}, {4, true, 3},
	};
	Tick(0);
	ASSERT_NE(app->GetStringManager(), nullptr);
	for (const LanguageCase& c : cases)
	{
		app->GetStringManager()->setCurrentLanguage(c.language);
		EXPECT_EQ(app->GetPlatformLanguage(c.keepAll), c.expected) << c.language << " " << c.keepAll;
	}
}

// Every frame 8 x 10 pixels; records what is painted.
class RecordingNumberSheet : public IDebugNumberSheet
{
public:
	// One size for all frames keeps the glyph positions independent of which digit is shown.
	lumora::core::rect<int> GetFrameRect(int) const override { return lumora::core::rect<int>(0, 0, 8, 10); }
	void PaintFrame(int frame, int x, int y, int) override { painted.push_back({frame, x, y}); }
	std::vector<SDebugGlyph> painted;
};

TEST_F(ApplicationFrameTest, TimingNumbersAreDrawnInTheTwoDPassOnlyWhileTheTweakIsSet)
{
	RecordingNumberSheet sheet;
	SetDebugNumberTarget(&sheet, 480, 320);
	Tick(0);
	// Set after the start-up tick. The values are exact in binary, and their sum 1.75 is the
	// second number expected.
	gUpdateAverage = 1.25f;
	gRenderAverage = 0.5f;
	EXPECT_EQ(Tick(16), 1);
	EXPECT_TRUE(sheet.painted.empty());

	gDisplaySpriteFps = true;
	EXPECT_EQ(Tick(16), 1);
	struct Number
	{
		const char* text;
		int column, row;
	};
	// The recording driver runs at 60 frames per second and counts no primitives or draw calls.
	const Number expected[] = {{"1.25", -1, -1}, {"1.75", 0, -1}, {"0.50", 1, -1}, {"60", -1, 1},
							   {"00000", 0, 1},  {"00", 1, 1},   {"000", -1, 0},  {"0000", 1, 0}};
	// The expected glyphs come from the layout function itself, so this checks which numbers are
	// shown, in which cell and in what order, not the layout's arithmetic.
	std::vector<SDebugGlyph> glyphs;
	for (const Number& n : expected)
		for (const SDebugGlyph& g : LayoutDebugNumber(sheet, n.text, n.column, n.row, 480, 320))
			glyphs.push_back(g);
	// Must hold before the loop, which indexes both lists by the same counter.
	ASSERT_EQ(sheet.painted.size(), glyphs.size());
	for (size_t i = 0; i < glyphs.size(); ++i)
	{
		EXPECT_EQ(sheet.painted[i].frame, glyphs[i].frame) << i;
		EXPECT_EQ(sheet.painted[i].x, glyphs[i].x) << i;
		EXPECT_EQ(sheet.painted[i].y, glyphs[i].y) << i;
	}
	// The target is a local sheet, so it is taken back before the sheet goes out of scope.
	SetDebugNumberTarget(nullptr, 0, 0);
}

TEST_F(ApplicationFrameTest, ShutDownStopsTheMusicOnceSoundHasStartedAndExitsEveryState)
{
	struct Case
	{
		bool started;
		int musicStops;
	};
	for (const Case c : {Case{false, 0}, Case{true, 1}})
	{
		SCOPED_TRACE(c.started);
		TearDown();
		SetUp();
		std::vector<std::string> names(14, "sfx_unused.wav");
		names[13] = "m_menu.wav";
		soundtest::SoundTable table(names);
		// The tick starts the sounds and also brings the probe state. Without it a state is pushed
		// by hand, so the shutdown has one to exit in both cases.
		if (c.started)
			Tick(0); // the late start-up starts the sound manager
		else
			StateMachine::GetInstance().PushState(new GSTestFill());
		SoundManager* sounds = SoundManager::getInstance();
		sounds->playMusicStream(13, true); // held only once the sounds are loaded
		app->Destroy(); // deletes the application
		app = nullptr;
		const SoundEmitter* music = sounds->getMusicStream();
		// Without started sounds there may be no stream at all, and a null one counts as not
		// stopping.
		EXPECT_EQ(music != nullptr && music->state == SoundEmitter::ESES_STOPPING, c.musicStops == 1);
		EXPECT_EQ(StateMachine::GetInstance().GetStateCount(), 0);
	}
}

TEST_F(ApplicationFrameTest, InitFillsTheCreationSettings)
{
	// A reference to the application's own settings. The three flags are raised first, so finding
	// them false afterwards proves that Init wrote them.
	brix::CreationSettings& s = app->GetCreationSettings();
	s.waitVSync = s.useStencilbuffer = s.isFullScreen = true;
	app->Init(s);
	EXPECT_STREQ(s.appName, "kestrane 2");
	EXPECT_TRUE(s.createWindow);
	EXPECT_FALSE(s.waitVSync);
	EXPECT_FALSE(s.useStencilbuffer);
	EXPECT_FALSE(s.isFullScreen);
	EXPECT_FALSE(s.iphoneUseDisplayLink);
	EXPECT_EQ(s.driverType, 1);
	EXPECT_EQ(s.pixelSize, 16);
	EXPECT_EQ(s.zBufferSize, 16);
}

} // namespace
