#include <gtest/gtest.h>

#include <GLES/gl.h>
#include <unistd.h>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "host/Host.h"
#include "host/HostSurface.h"

namespace
{

bool HasDisplay()
{
	const char* d = std::getenv("DISPLAY");
	return d && *d;
}

// Runs one test of this program again under a virtual X server; false when none is installed.
bool RerunUnderXvfb(const char* filter)
{
	if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
		return false;
	char self[PATH_MAX] = {};
	const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
	EXPECT_GT(n, 0);
	const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a '" + std::string(self) +
								"' --gtest_filter=" + filter + " > /dev/null 2>&1";
	EXPECT_EQ(std::system(command.c_str()), 0) << command;
	return true;
}

// A main view that records the touches it is given.
struct TouchView : host::IHostView
{
	std::vector<host::SHostTouch> began;
	void LayoutSubviews() override {}
	void TouchesBegan(const host::SHostTouch* t, int n) override { began.insert(began.end(), t, t + n); }
	void TouchesMoved(const host::SHostTouch*, int) override {}
	void TouchesEnded(const host::SHostTouch*, int) override {}
	void TouchesCancelled(const host::SHostTouch*, int) override {}
};

void NoOp(void*) {}

} // namespace

// Without a display the test runs itself again under a virtual X server, so the window path is
// checked on every machine that has one installed.
TEST(HostWindow, OpensAnEs11WindowThatClearsAndReadsBack)
{
	if (!HasDisplay())
	{
		if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
			FAIL() << "no display and no xvfb-run (scripts/deps.sh installs it)";
		char self[PATH_MAX] = {};
		const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
		ASSERT_GT(n, 0);
		const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a '" + std::string(self) +
									"' --gtest_filter=HostWindow.OpensAnEs11WindowThatClearsAndReadsBack > /dev/null 2>&1";
		EXPECT_EQ(std::system(command.c_str()), 0) << command;
		return;
	}
	host::SHostSurfaceConfig config;
	config.width = 32;
	config.height = 16;
	std::unique_ptr<host::HostSurface> surface(host::HostSurface::Create(config, false));
	ASSERT_NE(surface, nullptr);
	EXPECT_TRUE(surface->IsWindow());
	const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
	EXPECT_NE(version.find("OpenGL ES-CM 1.1"), std::string::npos) << version;
	glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT);
	std::vector<uint8_t> rgba;
	ASSERT_TRUE(surface->ReadPixels(rgba));
	EXPECT_EQ(rgba[1], 255);
	EXPECT_EQ(rgba[0], 0);
	EXPECT_TRUE(surface->SwapBuffers());
}

// The window is the screen's points at the scale the view set-up chose, which is not always the
// screen's own: a scale-2 screen that is not 3:2 draws at scale 1, a tablet too.
TEST(HostWindow, MouseTouchesArriveInThePointsOfTheScreen)
{
	if (!HasDisplay())
	{
		if (!RerunUnderXvfb("HostWindow.MouseTouchesArriveInThePointsOfTheScreen"))
			FAIL() << "no display and no xvfb-run (scripts/deps.sh installs it)";
		return;
	}
	const struct
	{
		float pointsW, pointsH, screenScale;
		int windowW, windowH; // the portrait framebuffer; the window shows it turned, landscape
		int clickX, clickY;   // in the landscape window
		float expectX, expectY;
	} cases[] = {
		{320, 568, 2, 320, 568, 284, 160, 160, 284}, // scale 2 screen drawn at scale 1
		{320, 480, 2, 640, 960, 480, 320, 160, 240}, // high-resolution phone
		// The window's bottom-left corner is the phone's first column's top, held sideways.
		{320, 480, 1, 320, 480, 20, 310, 10, 20},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.windowW);
		host::Host& h = host::Host::Get();
		h.Reset();
		host::SHostOptions options;
		options.screen.pointsWidth = c.pointsW;
		options.screen.pointsHeight = c.pointsH;
		options.screen.scale = c.screenScale;
		h.Configure(options);
		host::SHostSurfaceConfig config;
		config.width = c.windowW;
		config.height = c.windowH;
		ASSERT_NE(h.CreateSurface(config), nullptr);
		if (!h.Surface()->UsesSdlEvents())
		{
			h.Reset();
			GTEST_SKIP() << "the surface is not an SDL window";
		}
		TouchView view;
		h.SetMainView(&view);
		h.ScheduleTimer(0.0, false, false, &NoOp, nullptr);

		SDL_Event down{};
		down.type = SDL_MOUSEBUTTONDOWN;
		down.button.which = 0;
		down.button.button = SDL_BUTTON_LEFT;
		down.button.state = SDL_PRESSED;
		down.button.x = c.clickX;
		down.button.y = c.clickY;
		ASSERT_EQ(SDL_PushEvent(&down), 1);
		h.Step();

		ASSERT_EQ(view.began.size(), 1u);
		EXPECT_FLOAT_EQ(view.began[0].x, c.expectX);
		EXPECT_FLOAT_EQ(view.began[0].y, c.expectY);
		h.Reset();
	}
}

namespace
{

// A main view that writes down the mouse and keys it is given.
struct MouseKeyView : TouchView
{
	std::vector<std::string> seen;
	void KeyChanged(int key, bool down) override { seen.push_back("key " + std::to_string(key) + " " + std::to_string(down)); }
	void MouseMoved(float x, float y) override { seen.push_back("at " + std::to_string(int(x)) + " " + std::to_string(int(y))); }
	void MouseButtonChanged(int button, bool down) override
	{
		seen.push_back("button " + std::to_string(button) + " " + std::to_string(down));
	}
};

} // namespace

TEST(HostWindow, TheMouseAndKeysReachTheViewWithTheFrameworksCodes)
{
	if (!HasDisplay())
	{
		if (!RerunUnderXvfb("HostWindow.TheMouseAndKeysReachTheViewWithTheFrameworksCodes"))
			FAIL() << "no display and no xvfb-run (scripts/deps.sh installs it)";
		return;
	}
	host::Host& h = host::Host::Get();
	h.Reset();
	host::SHostOptions options;
	options.screen.pointsWidth = 320;
	options.screen.pointsHeight = 480;
	options.screen.scale = 2;
	h.Configure(options); // keys reach the view without --debug-input

	host::SHostSurfaceConfig config;
	config.width = 640;
	config.height = 960;
	ASSERT_NE(h.CreateSurface(config), nullptr);
	if (!h.Surface()->UsesSdlEvents())
	{
		h.Reset();
		GTEST_SKIP() << "the surface is not an SDL window";
	}
	MouseKeyView view;
	h.SetMainView(&view);
	h.ScheduleTimer(1.0 / 60.0, true, false, &NoOp, nullptr);

	SDL_Event motion{};
	motion.type = SDL_MOUSEMOTION;
	motion.motion.x = 100;
	motion.motion.y = 40;
	SDL_Event right{};
	right.type = SDL_MOUSEBUTTONDOWN;
	right.button.button = SDL_BUTTON_RIGHT;
	right.button.state = SDL_PRESSED;
	right.button.x = 100;
	right.button.y = 40;
	SDL_Event wheel{};
	wheel.type = SDL_MOUSEWHEEL;
	wheel.wheel.y = -1;
	SDL_Event key{};
	key.type = SDL_KEYDOWN;
	key.key.state = SDL_PRESSED;
	key.key.keysym.sym = SDLK_z;
	SDL_Event unknown = key;
	unknown.key.keysym.sym = SDLK_ESCAPE;
	for (SDL_Event* e : {&motion, &right, &wheel, &key, &unknown})
		ASSERT_EQ(SDL_PushEvent(e), 1);
	h.Step();
	h.Step();
	// The window system may move the pointer on its own: positions are checked apart.
	std::vector<std::string> pressed;
	for (const std::string& s : view.seen)
		if (s.compare(0, 3, "at ") != 0)
			pressed.push_back(s);
	const std::vector<std::string> expected = {"button 1 1", "button 4 1", "key 90 1", "button 4 0"};
	EXPECT_EQ(pressed, expected) << "a wheel step is held for one tick; a key without a code is not sent";
	EXPECT_NE(std::find(view.seen.begin(), view.seen.end(), "at 300 50"), view.seen.end())
		<< "the landscape window's pixels become the portrait screen's points";
	EXPECT_TRUE(view.began.empty()) << "only the left button is a finger";
	h.Reset();
}
