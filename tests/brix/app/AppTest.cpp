/*
 * Checks how the application starts, how its view queues events and gets a context, and how the
 * host drives frames. A RecordingDelegate is given to the host, or its callbacks are called
 * directly; activation leaves a RecordingApp in gGameApp, and the tests read back its handled
 * events and update counters. In a launch the order is layout, then the start timer that brings
 * the context, then one Update per host step. Delegate, app, main view and host are reached
 * through globals or singletons, so host options are set through Configure before a launch.
 */
#include <gtest/gtest.h>

#include <GLES/gl.h>
#include <png.h>
#include <cstring>
#include <string>

#include "AppFixture.h"
#include "ConsoleCapture.h"
#include "brix/EAGLView.h"
#include "brix/InitView.h"
#include "fixtures/TempDir.h"
#include "iphone/HostClockBridge.h"

// A missing context is counted rather than asserted, so frames run on and the test can demand zero
// at the end. The opaque blue clear comes after the base update and gives the frame a known
// colour, which the PNG test reads back as red 0 and blue 255.
void RecordingApp::Update()
{
	++updates;
	brix::EAGLView* view = brix::EAGLView::GetMainView();
	if (!view || !view->GetContext())
		++updatesWithoutContext;
	brix::App::Update();
	if (view && view->GetContext())
	{
		glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT);
		Present();
	}
}

TEST_F(AppTest, FirstActivationMakesTheAppWhoseInitFillsTheSettings)
{
	delegate = new RecordingDelegate();
	ASSERT_TRUE(delegate->DidFinishLaunchingWithOptions());
	EXPECT_EQ(brix::gAppDelegate, delegate);
	delegate->ApplicationDidBecomeActive();
	// The cast is unchecked and relies on RecordingDelegate having made the app. A null pointer
	// stays null through it, so the next line still catches an app that was not made.
	auto* app = static_cast<RecordingApp*>(brix::gGameApp);
	ASSERT_NE(app, nullptr);

	const brix::CreationSettings& s = app->GetCreationSettings();
	EXPECT_EQ(s.windowWidth, 320);
	EXPECT_EQ(s.windowHeight, 480);
	EXPECT_FLOAT_EQ(s.screenScale, 1.0f);
	EXPECT_EQ(s.driverType, 3); // the default 4 allows no context
	EXPECT_EQ(s.windowPosX, brix::CreationSettings::kUnset);
	EXPECT_TRUE(s.iphoneUseDisplayLink);
	EXPECT_EQ(s.pixelSize, 16);
	EXPECT_EQ(s.zBufferSize, 16);
	EXPECT_STREQ(s.appName, "appname");

	const brix::AppSettings& a = app->GetAppSettings();
	EXPECT_EQ(a.screenWidth, 320u);
	EXPECT_EQ(a.screenHeight, 480u);
	EXPECT_FLOAT_EQ(a.screenScale, 1.0f);
	EXPECT_TRUE(a.isMultitaskSupported);
	EXPECT_EQ(app->GetOrientation(), 0);

	// The view has its application, so "became active" was handled before any frame.
	ASSERT_EQ(app->handled.size(), 1u);
	EXPECT_EQ(app->handled[0], brix::EVENT_BECAME_ACTIVE);
	EXPECT_EQ(app->updates, 0);
	EXPECT_EQ(brix::gGlobals->app, app);

	// A later activation only posts the event again.
	delegate->ApplicationDidBecomeActive();
	EXPECT_EQ(brix::gGameApp, app);
	EXPECT_EQ(app->handled.size(), 2u);
}

// One screen and what InitView must derive from it. The fields up to modeH and idiom go into the
// host options, driverType goes into the settings beforehand, and the expect fields are compared
// afterwards.
struct InitViewCase
{
	const char* name;
	float pointsW, pointsH;
	bool hasScale;
	float scale;
	int modeW, modeH;
	int idiom;
	int driverType;
	int expectW, expectH;
	float expectScale;
	int expectDriver;
};

// The mode size decides whether a phone keeps scale 2: 640x960 is 3:2 and gives a 640x960 window,
// while 640x1136 is not and falls back to 320x568 at scale 1. With idiom 1 the window stays in
// points, 1536 / 2 = 768. Driver types 0 and 4 become 3; 1, 2, 3 and 5 pass unchanged.
const InitViewCase kInitViewCases[] = {
	{"plain phone", 320, 480, true, 1, 320, 480, 0, 4, 320, 480, 1, 3},
	{"640x960 phone gets scale 2", 320, 480, true, 2, 640, 960, 0, 1, 640, 960, 2, 1},
	{"scale 2 but not 3:2 stays 1", 320, 568, true, 2, 640, 1136, 0, 2, 320, 568, 1, 2},
	{"tablet keeps points at scale 1", 768, 1024, true, 2, 1536, 2048, 1, 3, 768, 1024, 1, 3},
	{"3:2 tablet divides back to points", 320, 480, true, 2, 640, 960, 1, 0, 320, 480, 1, 3},
	{"no scale answer", 320, 480, false, 2, 640, 960, 0, 5, 320, 480, 1, 5},
};

TEST_F(AppTest, InitViewTable)
{
	for (const InitViewCase& c : kInitViewCases)
	{
		host::SHostOptions options;
		options.headless = true;
		options.screen.pointsWidth = c.pointsW;
		options.screen.pointsHeight = c.pointsH;
		options.screen.hasScale = c.hasScale;
		options.screen.scale = c.scale;
		options.screen.modeWidth = c.modeW;
		options.screen.modeHeight = c.modeH;
		options.screen.idiom = c.idiom;
		Configure(options);
		brix::CreationSettings s;
		s.SetDefaults();
		s.driverType = c.driverType;
		// Made anew for each row, so the text checks see just this row's lines.
		ConsoleCapture console;
		// The false result does not undo the derived settings, which is why they can be checked
		// after it.
		EXPECT_FALSE(brix::InitView(s)) << c.name; // no delegate to make the window
		EXPECT_EQ(s.windowWidth, c.expectW) << c.name;
		EXPECT_EQ(s.windowHeight, c.expectH) << c.name;
		EXPECT_FLOAT_EQ(s.screenScale, c.expectScale) << c.name;
		EXPECT_EQ(s.driverType, c.expectDriver) << c.name;
		EXPECT_EQ(console.Contains("main screen scale"), c.hasScale) << c.name;
		// The line reports points, not window pixels: the second row looks for 320 although its
		// window is 640 wide.
		EXPECT_TRUE(console.Contains("resolution is: " + std::to_string(int(c.pointsW)))) << c.name;
	}
}

TEST_F(AppTest, ViewEventQueueDeliversOrientationZeroAndSaysWhatAFullQueueDrops)
{
	// The app must exist before the view is initialised, since InitWithFrame picks it up without
	// being handed it.
	RecordingApp app;
	brix::EAGLView view;
	view.InitWithFrame(0, 0, 320, 480);
	ASSERT_EQ(view.GetUserApp(), &app);

	view.PushEvent(0); // orientation unknown
	view.PushEvent(3);
	view.PushEvent(brix::EVENT_MEMORY_WARNING);
	EXPECT_TRUE(app.handled.empty());
	// The qualified call skips RecordingApp::Update, so the queue is drained without counting a
	// frame or drawing.
	app.brix::App::Update();
	EXPECT_EQ(app.handled, (std::vector<brix::Event>{0, 3, brix::EVENT_MEMORY_WARNING}));
	// This form answers 0 for an empty queue, which is also a valid orientation event; the form
	// with an output argument tells the two apart by its bool.
	EXPECT_EQ(view.PopEvent(), 0u);

	// Life-cycle events skip the queue once the view has its application.
	app.handled.clear();
	view.PushEvent(brix::EVENT_WILL_RESIGN_ACTIVE);
	EXPECT_EQ(app.handled, (std::vector<brix::Event>{brix::EVENT_WILL_RESIGN_ACTIVE}));
	EXPECT_EQ(view.GetEventCount(), 0u);

	ConsoleCapture console;
	// Odd pushes are orientation 4 and even ones memory warnings. The queue holds 32, so push 33
	// drops push 1, a 4, and push 2, a memory warning, becomes the front.
	for (brix::Event e = 1; e <= 33; ++e)
		view.PushEvent(e % 2 ? brix::Event(4) : brix::Event(brix::EVENT_MEMORY_WARNING));
	EXPECT_EQ(view.GetEventCount(), 32u);
	EXPECT_EQ(console.Count("event queue full"), 1u);
	EXPECT_TRUE(console.Contains("dropped orientation event 0x4"));
	brix::Event first = 0;
	ASSERT_TRUE(view.PopEvent(first));
	EXPECT_EQ(first, brix::EVENT_MEMORY_WARNING); // the oldest went
}

TEST_F(AppTest, FrameTimerNeverFiresBeforeTheContextExists)
{
	delegate = new RecordingDelegate();
	host::Host& h = host::Host::Get();
	ASSERT_TRUE(h.Launch(delegate)); // lays the view out at once
	brix::EAGLView* view = brix::EAGLView::GetMainView();
	ASSERT_NE(view, nullptr);
	EXPECT_FALSE(view->IsAnimating()) << "layout must not start frames before the context";
	EXPECT_EQ(view->GetContext(), nullptr);

	ASSERT_TRUE(h.Step()); // the one-shot start timer
	EXPECT_TRUE(view->IsFirstResponder());
	ASSERT_NE(view->GetContext(), nullptr);
	EXPECT_TRUE(view->IsAnimating());
	EXPECT_EQ(view->GetBackingWidth(), 320);
	EXPECT_EQ(view->GetBackingHeight(), 480);

	// The start step above made the context but ran no update, so three more steps give exactly
	// three updates and three presents.
	for (int i = 0; i < 3; ++i)
		ASSERT_TRUE(h.Step());
	auto* app = static_cast<RecordingApp*>(brix::gGameApp);
	EXPECT_EQ(app->updates, 3);
	EXPECT_EQ(app->updatesWithoutContext, 0);
	EXPECT_EQ(h.PresentCount(), 3);

	h.Terminate();
	// The app is still read here, so terminating the host must leave it alive.
	EXPECT_EQ(app->handled.back(), brix::EVENT_WILL_TERMINATE);
	EXPECT_FALSE(delegate->IsObservingOrientation());
}

TEST_F(AppTest, AnimationIntervalIgnoresValuesBelowOne)
{
	brix::GenericGLView view;
	view.SetAnimationFrameInterval(0);
	EXPECT_EQ(view.GetAnimationFrameInterval(), 1);
	view.SetAnimationFrameInterval(2);
	EXPECT_EQ(view.GetAnimationFrameInterval(), 2);
}

TEST_F(AppTest, ContextFollowsDriverTypeAndNoneIsReported)
{
	// Type 4 is set on a bare view because InitView would turn it into 3, and the case without a
	// context would not be reached.
	const struct
	{
		int driverType;
		int esVersion; // 0: no context
	} cases[] = {{1, 1}, {3, 2}, {2, 2}, {4, 0}};
	for (const auto& c : cases)
	{
		// Declared before the view, so the settings outlive the view that is given their address.
		brix::CreationSettings s;
		s.SetDefaults();
		s.driverType = c.driverType;
		s.windowWidth = 16;
		s.windowHeight = 16;
		brix::GenericGLView view;
		view.SetCreationSettings(&s);
		view.InitWithFrame(0, 0, 16, 16);
		ConsoleCapture console;
		EXPECT_EQ(view.InitGl(), c.esVersion != 0) << c.driverType;
		if (c.esVersion)
		{
			ASSERT_NE(view.GetContext(), nullptr);
			EXPECT_EQ(view.GetContext()->EsVersion(), c.esVersion) << c.driverType;
		}
		else
		{
			EXPECT_EQ(view.GetContext(), nullptr);
		}
	}
}

TEST_F(AppTest, HostRunSavesTheChosenFrameAsPng)
{
	// The directory has to last until the PNG has been read back below.
	TempDir dir;
	host::SHostOptions options;
	options.headless = true;
	options.maxFrames = 4;
	options.saveFrames.push_back({2, dir.file("frame2.png")});
	Configure(options);
	delegate = new RecordingDelegate();
	EXPECT_EQ(host::Host::Get().Run(delegate), 0);
	auto* app = static_cast<RecordingApp*>(brix::gGameApp);
	EXPECT_EQ(app->updates, 4);
	ASSERT_EQ(host::Host::Get().FrameSaver().Saves().at(0).state, host::HostFrameSaver::ES_SAVED);

	png_image image{};
	// libpng wants the structure zeroed and its version set before the read begins. The format is
	// chosen after the header is read and before PNG_IMAGE_SIZE, which depends on it: 480 * 320 *
	// 4 = 614400 bytes.
	image.version = PNG_IMAGE_VERSION;
	ASSERT_TRUE(png_image_begin_read_from_file(&image, options.saveFrames[0].path.c_str()));
	image.format = PNG_FORMAT_RGBA;
	std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
	ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
	// Saved upright, as the landscape window shows it.
	EXPECT_EQ(image.width, 480u);
	EXPECT_EQ(image.height, 320u);
	EXPECT_EQ(rgba[0], 0);
	EXPECT_EQ(rgba[2], 255);
}

TEST_F(AppTest, FramesArePacedOnTheProgramsMonotonicClockNotTheWallClock)
{
	brix::ManualClock manual(5000);
	// Set before Launch, so the start timer is already measured on the manual clock.
	host::Host::Get().SetClock(brix::MakeHostClock(manual));
	delegate = new RecordingDelegate();
	host::Host& h = host::Host::Get();
	ASSERT_TRUE(h.Launch(delegate));
	ASSERT_TRUE(h.Step()); // start timer: 1/60 s after launch
	// The wall offset alternates between 10^12 microseconds, about 11.6 days, and 0, so the time
	// of day jumps back on odd rounds. Nothing here advances the clock; Step does, and the time
	// read after it is that of the frame.
	std::vector<uint64_t> times;
	for (int i = 0; i < 4; ++i)
	{
		// Setting the time of day backwards must not move frames.
		manual.SetWallOffsetMicroseconds(i % 2 ? 0 : 1000000000000ull);
		ASSERT_TRUE(h.Step());
		times.push_back(manual.GetMicroseconds());
	}
	for (size_t i = 1; i < times.size(); ++i)
	{
		const uint64_t dt = times[i] - times[i - 1];
		// A frame lasts 1/60 s, or 16666.67 microseconds, so the range leaves room for rounding
		// either way.
		EXPECT_GE(dt, 16666u);
		EXPECT_LE(dt, 16668u);
	}
	EXPECT_EQ(static_cast<RecordingApp*>(brix::gGameApp)->updates, 4);
}
