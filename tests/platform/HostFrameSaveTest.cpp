/*
 * Runs a small application through the host without a window and checks the pictures the host
 * saves at chosen ticks. The application clears the screen to a colour derived from the tick, so a
 * saved pixel tells which presented frame it came from. Results are read from the host's frame
 * saver after the run and, where the image matters, from the PNG itself. The host is one shared
 * object, so the fixture resets it around every test.
 */
#include <gtest/gtest.h>

#include <GLES/gl.h>
#include <unistd.h>
#include <png.h>
#include <set>
#include <string>
#include <vector>

#include "ManualHostClock.h"
#include "fixtures/TempDir.h"
#include "host/Host.h"

namespace
{

// An application whose frame timer presents a colour of its own on chosen ticks (red = 40 x tick)
// and on other chosen ticks only draws, without presenting.
struct PaintingApp : host::IHostAppDelegate
{
	// Both sets must be filled before the run; a tick found in both is presented.
	std::set<int> presentTicks;
	std::set<int> drawOnlyTicks;

	bool DidFinishLaunchingWithOptions() override
	{
		host::SHostSurfaceConfig config;
		// Width and height differ so that a turned picture can be told apart: the files are
		// expected to be 2 wide and 4 high.
		config.width = 4;
		config.height = 2;
		if (!host::Host::Get().CreateSurface(config))
			return false;
		// The application passes itself as the timer's argument, which Frame casts back. Returning
		// false when no timer was made reports a failed launch.
		return host::Host::Get().ScheduleTimer(1.0 / 60.0, true, true, &PaintingApp::Frame, this) !=
			   host::HostRunLoop::kInvalidTimer;
	}
	void ApplicationDidBecomeActive() override {}
	void ApplicationWillResignActive() override {}
	void ApplicationDidEnterBackground() override {}
	void ApplicationWillEnterForeground() override {}
	void ApplicationWillTerminate() override {}
	void ApplicationDidReceiveMemoryWarning() override {}
	void DidRotate(int) override {}

	static void Frame(void* self)
	{
		auto* app = static_cast<PaintingApp*>(self);
		const int tick = host::Host::Get().FrameCount();
		const bool present = app->presentTicks.count(tick) > 0;
		// On any other tick nothing is cleared or presented, so the screen keeps what was last
		// presented.
		if (!present && app->drawOnlyTicks.count(tick) == 0)
			return;
		// Tick 3 presents red 120 and tick 6 red 240; from tick 7 on, 40 * tick would pass 255 and
		// no longer identify the frame. Unpresented frames are cyan, a colour none of the expected
		// pixels has.
		glClearColor(present ? float(40 * tick) / 255.0f : 0.0f, present ? 0.0f : 1.0f, 1.0f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT);
		if (present)
			host::Host::Get().Present();
	}
};

class HostFrameSave : public ::testing::Test
{
protected:
	void SetUp() override { host::Host::Get().Reset(); }
	void TearDown() override { host::Host::Get().Reset(); }

	// Options and clock are set before Run, whose result is handed back as the exit code: 0 when
	// the pictures were written, 1 when one was not.
	int Run(PaintingApp& app, int frames, const std::vector<host::SHostFrameSave>& saves)
	{
		host::SHostOptions options;
		options.headless = true;
		options.maxFrames = frames;
		options.saveFrames = saves;
		host::Host& h = host::Host::Get();
		h.Configure(options);
		h.SetClock(clock.Clock());
		return h.Run(&app);
	}

	ManualHostClock clock;
	TempDir dir;
};

// The first pixel of a saved picture as RGBA, or empty when it cannot be read.
std::vector<int> FirstPixel(const std::string& path, unsigned& width, unsigned& height)
{
	png_image image{};
	// The libpng simplified API needs a zeroed structure with its version set before reading
	// begins.
	image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_file(&image, path.c_str()))
		return {};
	// Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format; it also makes
	// libpng convert whatever the file holds to four bytes per pixel.
	image.format = PNG_FORMAT_RGBA;
	std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
	width = image.width;
	height = image.height;
	if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
		return {};
	// One pixel is enough, as each frame is cleared to a single colour.
	return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

} // namespace

// Tick 4 draws cyan without presenting, so its picture and that of tick 5 still show tick 3's red
// 120. A request for tick 0 is served at tick 1, before anything was presented, and is therefore
// black.
TEST_F(HostFrameSave, EachPictureIsTheScreenAtTheFirstFrameAtOrAfterItsTick)
{
	PaintingApp app;
	app.presentTicks = {2, 3, 6};
	app.drawOnlyTicks = {4};
	const struct
	{
		const char* file;
		int tick;
		int savedTick;
		int drawnTick; // -1: nothing presented yet, black
	} cases[] = {
		{"before-drawing.png", 1, 1, -1},
		{"tick0.png", 0, 1, -1},         // ticks count from 1
		{"presents.png", 3, 3, 3},
		{"same-tick.png", 3, 3, 3},
		{"drawn-not-presented.png", 4, 4, 3}, // drawing without presenting does not reach the screen
		{"nothing-new.png", 5, 5, 3},
		{"last-frame.png", 7, 7, 6},
	};
	std::vector<host::SHostFrameSave> saves;
	for (const auto& c : cases)
		saves.push_back({c.tick, dir.file(c.file)});
	ASSERT_EQ(Run(app, 7, saves), 0);

	const std::vector<host::HostFrameSaver::SSave>& results = host::Host::Get().FrameSaver().Saves();
	ASSERT_EQ(results.size(), std::size(cases));
	for (size_t i = 0; i < results.size(); ++i)
	{
		const auto& c = cases[i];
		EXPECT_EQ(results[i].state, host::HostFrameSaver::ES_SAVED) << c.file;
		EXPECT_EQ(results[i].savedTick, c.savedTick) << c.file;
		EXPECT_EQ(results[i].drawnTick, c.drawnTick) << c.file;
		unsigned w = 0, h = 0;
		// Before the first present the picture is expected to be opaque black, not transparent.
		const std::vector<int> expected =
			c.drawnTick < 0 ? std::vector<int>{0, 0, 0, 255} : std::vector<int>{40 * c.drawnTick, 0, 255, 255};
		EXPECT_EQ(FirstPixel(dir.file(c.file), w, h), expected) << c.file;
		// The 4 x 2 framebuffer saved upright.
		EXPECT_EQ(w, 2u) << c.file;
		EXPECT_EQ(h, 4u) << c.file;
	}
}

TEST_F(HostFrameSave, ARunFailsWhenAPictureIsNotWrittenAndStillTakesTheOthers)
{
	PaintingApp app;
	app.presentTicks = {1};
	// Three frames run: the picture for tick 2 is taken, the one for tick 4 never comes due and
	// stays waiting, and the last fails on its absent folder. The failure does not stop the first
	// from being written.
	ASSERT_EQ(Run(app, 3, {{2, dir.file("taken.png")}, {4, dir.file("after-the-end.png")},
						   {2, dir.file("no-such-folder/x.png")}}),
			  1);
	// This refers to the host's own list, so it is examined before the reset further down.
	const auto& results = host::Host::Get().FrameSaver().Saves();
	ASSERT_EQ(results.size(), 3u);
	EXPECT_EQ(results[0].state, host::HostFrameSaver::ES_SAVED);
	EXPECT_TRUE(dir.exists("taken.png"));
	EXPECT_EQ(results[1].state, host::HostFrameSaver::ES_WAITING);
	EXPECT_FALSE(dir.exists("after-the-end.png"));
	EXPECT_EQ(results[2].state, host::HostFrameSaver::ES_FAILED);

	// Without pictures asked for, the same run succeeds.
	host::Host::Get().Reset();
	EXPECT_EQ(Run(app, 3, {}), 0);
}

TEST_F(HostFrameSave, ARelativeFileIsTakenAgainstTheFolderTheProgramStartedIn)
{
	// The game's start-up enters its data pack before the picture's tick.
	struct FolderChangingApp : PaintingApp
	{
		std::string enter;
		bool DidFinishLaunchingWithOptions() override
		{
			// The folder changes before the surface and timer are made, so the picture is written
			// while the process is already inside the pack.
			return chdir(enter.c_str()) == 0 && PaintingApp::DidFinishLaunchingWithOptions();
		}
	} app;
	app.presentTicks = {1};
	ASSERT_TRUE(dir.makeDir("start") && dir.makeDir("start/pack"));
	app.enter = dir.file("start/pack");
	char previous[4096];
	ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
	ASSERT_EQ(chdir(dir.file("start").c_str()), 0);

	host::SHostOptions options;
	int argc = 4;
	std::string words[] = {"game", "--save-frame", "1", "frame.png"};
	char* argv[] = {words[0].data(), words[1].data(), words[2].data(), words[3].data(), nullptr};
	// Parsed while the process is still in the start folder, because that is when the host notes
	// the folder relative names belong to.
	ASSERT_TRUE(host::ParseHostOptions(argc, argv, options));
	options.headless = true;
	options.maxFrames = 2;
	host::Host& h = host::Host::Get();
	h.Configure(options);
	h.SetClock(clock.Clock());
	const int result = h.Run(&app);
	// Restored straight after the run and ahead of the checks, so a failed check cannot leave
	// later tests in the temporary folder.
	ASSERT_EQ(chdir(previous), 0);

	EXPECT_EQ(result, 0);
	EXPECT_TRUE(dir.exists("start/frame.png"));
	EXPECT_FALSE(dir.exists("start/pack/frame.png"));
	// The line on stderr keeps the name as it was given.
	EXPECT_EQ(h.FrameSaver().Saves()[0].request.path, "frame.png");
}
