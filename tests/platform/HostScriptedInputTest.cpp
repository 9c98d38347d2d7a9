#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ManualHostClock.h"
#include "host/Host.h"
#include "host/HostKeyCodes.h"
#include "host/HostTouchScript.h"

namespace
{

struct STiltReading
{
	double x, y, z;
};

void RecordTilt(void* self, double x, double y, double z)
{
	static_cast<std::vector<STiltReading>*>(self)->push_back({x, y, z});
}

void IgnoreTick(void*) {}

} // namespace

TEST(HostTouchScript, TiltLinesHoldFromTheirTickUntilTheNextOne)
{
	host::HostTouchScript script;
	ASSERT_TRUE(script.Parse("3 tilt 0.1 -0.5 -0.8\n2 began 1 5 6\n6 tilt 0 0 1 # level\n6 tilt 1e-3 2 3\n", "t"));
	EXPECT_EQ(script.Size(), 1u);
	EXPECT_EQ(script.TiltCount(), 3u);
	host::HostTouchScript::STilt t{};
	EXPECT_FALSE(script.TiltForTick(2, t));
	ASSERT_TRUE(script.TiltForTick(5, t));
	EXPECT_DOUBLE_EQ(t.y, -0.5);
	ASSERT_TRUE(script.TiltForTick(100, t));
	EXPECT_DOUBLE_EQ(t.x, 1e-3) << "the later line of one tick wins";

	// Written back, the script reads as the same entries.
	host::HostTouchScript again;
	ASSERT_TRUE(again.Parse(script.ToText(), "again"));
	EXPECT_EQ(again.ToText(), script.ToText());
	ASSERT_TRUE(again.TiltForTick(4, t));
	EXPECT_DOUBLE_EQ(t.z, -0.8);
}

TEST(HostTouchScript, RefusesTiltLinesWithMissingOrNonFiniteValuesNamingFileAndLine)
{
	const char* const bad[] = {"1 tilt 0.1 0.2\n", "1 tilt nan 0 0\n", "1 tilt 0 inf 0\n", "1 tilt 0 0 -INFINITY\n",
							   "1 tilt 0 0 0 0\n", "-2 tilt 0 0 0\n",  "1 tilt\n",          "1 began 1 nan 0\n"};
	for (const char* text : bad)
	{
		SCOPED_TRACE(text);
		host::HostTouchScript s;
		testing::internal::CaptureStderr();
		EXPECT_FALSE(s.Parse(std::string("# first\n") + text, "hud.txt"));
		const std::string err = testing::internal::GetCapturedStderr();
		EXPECT_NE(err.find("hud.txt line 2"), std::string::npos) << err;
		EXPECT_EQ(s.TiltCount() + s.Size(), 0u);
	}
	host::HostTouchScript direct;
	direct.AddTilt(1, 0.0, std::nan(""), 0.0);
	direct.AddTilt(-1, 0.0, 0.0, 0.0);
	EXPECT_EQ(direct.TiltCount(), 0u);
}

TEST(Host, ScriptedTiltReachesTheAccelerometerEveryTick)
{
	const std::filesystem::path folder = std::filesystem::temp_directory_path() / "host_tilt_script";
	std::filesystem::create_directories(folder);
	const std::string path = (folder / "tilt.txt").string();
	std::ofstream(path) << "2 tilt 0.25 -0.5 1\n4 tilt 0 0 0\n";

	host::Host& h = host::Host::Get();
	h.Reset();
	ManualHostClock clock;
	h.SetClock(clock.Clock());
	host::SHostOptions options;
	options.headless = true;
	options.maxFrames = 5;
	options.touchScript = path;
	h.Configure(options);
	std::vector<STiltReading> readings;
	h.Accelerometer().SetDelegate(&RecordTilt, &readings);
	h.ScheduleTimer(1.0 / 60.0, true, true, &IgnoreTick, nullptr);
	while (h.Step())
	{
	}
	// Ticks 2 and 3 get the first line, 4 and 5 the second; tick 1 has none.
	ASSERT_EQ(readings.size(), 4u);
	EXPECT_DOUBLE_EQ(readings[0].x, 0.25);
	EXPECT_DOUBLE_EQ(readings[1].y, -0.5);
	EXPECT_DOUBLE_EQ(readings[2].z, 0.0);
	EXPECT_DOUBLE_EQ(readings[3].x, 0.0);
	h.Reset();
	std::filesystem::remove_all(folder);
}

TEST(HostKeyCodes, SdlKeysBecomeTheFrameworksVirtualCodes)
{
	const struct
	{
		int sdl;
		int code;
	} cases[] = {{SDLK_a, 65},     {SDLK_z, 90},         {SDLK_0, 48},      {SDLK_9, 57},       {SDLK_F1, 112},
				 {SDLK_F12, 123},  {SDLK_LEFT, 37},      {SDLK_UP, 38},     {SDLK_RIGHT, 39},   {SDLK_DOWN, 40},
				 {SDLK_KP_0, 96},  {SDLK_KP_9, 105},     {SDLK_KP_PLUS, 107}, {SDLK_KP_DIVIDE, 111}, {SDLK_SPACE, 32},
				 {SDLK_ESCAPE, -1}, {SDLK_F13, -1},      {SDLK_LSHIFT, -1}, {'%', -1}};
	for (const auto& c : cases)
		EXPECT_EQ(host::VirtualKeyCode(c.sdl), c.code) << c.sdl;
	EXPECT_EQ(host::MouseButtonIndex(SDL_BUTTON_LEFT), 0);
	EXPECT_EQ(host::MouseButtonIndex(SDL_BUTTON_X1), -1);
}
