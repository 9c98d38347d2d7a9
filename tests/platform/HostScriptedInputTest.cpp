/*
 * Feeds text scripts to the parser and, through a temporary file, to a headless host, and checks
 * what comes out tick by tick. A script holds touches, tilts and key or mouse inputs, counted
 * apart; tilts persist between ticks while inputs belong to one tick. Parsing is checked by
 * reading entries back and by writing the script out and parsing it again. The host tests need a
 * repeating timer to keep Step going, and record what the delegate or view receives in a vector to
 * compare afterwards.
 */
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

// A reading carries no tick number, so the test works out the tick from the reading's place in the
// vector.
void RecordTilt(void* self, double x, double y, double z)
{
	static_cast<std::vector<STiltReading>*>(self)->push_back({x, y, z});
}

// Gives the host a timer to run; without one Step returns false at once and no tick would happen.
void IgnoreTick(void*) {}

} // namespace

TEST(HostTouchScript, TiltLinesHoldFromTheirTickUntilTheNextOne)
{
	host::HostTouchScript script;
	// The lines are out of tick order on purpose, and two share tick 6. The trailing remark after
	// # is ignored.
	ASSERT_TRUE(script.Parse("3 tilt 0.1 -0.5 -0.8\n2 began 1 5 6\n6 tilt 0 0 1 # level\n6 tilt 1e-3 2 3\n", "t"));
	EXPECT_EQ(script.Size(), 1u);
	EXPECT_EQ(script.TiltCount(), 3u);
	host::HostTouchScript::STilt t{};
	EXPECT_FALSE(script.TiltForTick(2, t));
	// Tick 5 has no line of its own and still gets the values given at tick 3.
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
	// Too few values, too many, NaN, infinity in either spelling and a negative tick are each
	// refused; the last entry shows that touch lines follow the same rule for NaN.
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
	// Entries added without parsing pass the same checks, but are dropped without a result to
	// test.
	direct.AddTilt(1, 0.0, std::nan(""), 0.0);
	direct.AddTilt(-1, 0.0, 0.0, 0.0);
	EXPECT_EQ(direct.TiltCount(), 0u);
}

TEST(Host, ScriptedTiltReachesTheAccelerometerEveryTick)
{
	const std::filesystem::path folder = std::filesystem::temp_directory_path() / "host_tilt_script";
	std::filesystem::create_directories(folder);
	const std::string path = (folder / "tilt.txt").string();
	// The temporary stream closes at the end of this statement, so the file is complete before the
	// host gets its path.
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
	// Letters map to their capitals, so SDLK_a (97) gives 65. A key without a code gives -1. The
	// '%' case matters because its SDL value is 37, the code of the left arrow: passing unknown
	// values through would turn it into an arrow key.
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

TEST(HostTouchScript, KeyAndMouseLinesReadAsTheDesktopsInput)
{
	using Script = host::HostTouchScript;
	// A single digit names the key with that character, so "7" gives 55, while "65" is taken as
	// the code itself.
	const struct
	{
		const char* line;
		Script::E_INPUT kind;
		int value;
		float x, y;
	} cases[] = {
		{"4 keydown W", Script::EI_KEYDOWN, 87, 0, 0},	{"4 keyup 7", Script::EI_KEYUP, 55, 0, 0},
		{"1 keydown 65", Script::EI_KEYDOWN, 65, 0, 0}, // a code of two or more digits
		{"1 keydown F1", Script::EI_KEYDOWN, 112, 0, 0}, {"1 keydown F12", Script::EI_KEYDOWN, 123, 0, 0},
		{"1 keyup LEFT", Script::EI_KEYUP, 37, 0, 0},	{"1 keyup DOWN", Script::EI_KEYUP, 40, 0, 0},
		{"1 keydown KP0", Script::EI_KEYDOWN, 96, 0, 0}, {"1 keydown KP9", Script::EI_KEYDOWN, 105, 0, 0},
		{"1 keydown KPMUL", Script::EI_KEYDOWN, 106, 0, 0}, {"1 keydown KPDIV", Script::EI_KEYDOWN, 111, 0, 0},
		{"2 mousedown 48 360", Script::EI_MOUSEDOWN, 0, 48, 360}, {"3 mousemove 1.5 2.25", Script::EI_MOUSEMOVE, 0, 1.5f, 2.25f},
		{"3 mouseup 0 0 # lifted", Script::EI_MOUSEUP, 0, 0, 0}, {"9 wheel -1", Script::EI_WHEEL, -1, 0, 0},
		{"9 wheel 1", Script::EI_WHEEL, 1, 0, 0},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.line);
		Script s;
		ASSERT_TRUE(s.Parse(c.line, "keys.txt"));
		ASSERT_EQ(s.InputCount(), 1u);
		// atoi stops at the first space, so it yields the tick that starts the line.
		const Script::SInput in = s.InputsForTick(std::atoi(c.line))[0];
		EXPECT_EQ(in.kind, c.kind);
		EXPECT_EQ(in.value, c.value);
		EXPECT_FLOAT_EQ(in.x, c.x);
		EXPECT_FLOAT_EQ(in.y, c.y);
		// Written back, the line reads as the same input.
		Script again;
		ASSERT_TRUE(again.Parse(s.ToText(), "again"));
		EXPECT_EQ(again.ToText(), s.ToText());
	}
}

TEST(HostTouchScript, RefusesBadKeyAndMouseLinesNamingFileAndLine)
{
	// Names are case-sensitive and limited to known keys, so w, F13, F0, KP10 and ESC fail.
	// Numbers must be codes the script knows, without leading zeros, which rules out 999, 13 and
	// 007. A wheel step is 1 or -1 only.
	const char* const bad[] = {"1 keydown\n",		 "1 keydown w\n",		 "1 keydown F13\n",	  "1 keydown F0\n",
							   "1 keydown KP10\n",	 "1 keydown ESC\n",	 "1 keydown 5 6\n",	  "1 keyup 999\n",
							   "1 keyup 007\n",		 "1 keydown 13\n",		 "1 mousedown 5\n",	  "1 mousemove 1 nan\n",
							   "1 mouseup 1 2 3\n", "1 wheel 0\n",		 "1 wheel 2\n",		  "1 wheel\n",
							   "-1 keydown A\n",	 "1 mousedown x 2\n",	 "1 mouseclick 1 2\n"};
	for (const char* text : bad)
	{
		SCOPED_TRACE(text);
		host::HostTouchScript s;
		testing::internal::CaptureStderr();
		EXPECT_FALSE(s.Parse(std::string("2 began 1 5 6\n") + text, "drive.txt"));
		const std::string err = testing::internal::GetCapturedStderr();
		EXPECT_NE(err.find("drive.txt line 2"), std::string::npos) << err;
		EXPECT_EQ(s.InputCount(), 0u);
	}
	host::HostTouchScript direct;
	// A wheel step of 3, key code 200 and a NaN position break the parser's rules too, and none of
	// them is stored.
	direct.AddInput({1, host::HostTouchScript::EI_WHEEL, 3, 0, 0});
	direct.AddInput({1, host::HostTouchScript::EI_KEYDOWN, 200, 0, 0});
	direct.AddInput({1, host::HostTouchScript::EI_MOUSEDOWN, 0, std::nanf(""), 0});
	EXPECT_EQ(direct.InputCount(), 0u);
}

namespace
{
// A main view that writes down the keys, mouse and touches it is given, tick by tick.
struct DesktopView : host::IHostView
{
	// One list for all kinds of call, so the order between keys, mouse, touches and ticks can be
	// compared.
	std::vector<std::string> seen;
	void LayoutSubviews() override {}
	void TouchesBegan(const host::SHostTouch* t, int) override { Note("began", *t); }
	void TouchesMoved(const host::SHostTouch* t, int) override { Note("moved", *t); }
	void TouchesEnded(const host::SHostTouch* t, int) override { Note("ended", *t); }
	void TouchesCancelled(const host::SHostTouch* t, int) override { Note("cancelled", *t); }
	void KeyChanged(int key, bool down) override { seen.push_back("key " + std::to_string(key) + " " + std::to_string(down)); }
	void MouseMoved(float x, float y) override { seen.push_back("at " + std::to_string(int(x)) + " " + std::to_string(int(y))); }
	void MouseButtonChanged(int button, bool down) override
	{
		seen.push_back("button " + std::to_string(button) + " " + std::to_string(down));
	}
	void Note(const char* phase, const host::SHostTouch& t)
	{
		// Notes the first touch only and cuts coordinates to whole numbers, which is enough for
		// one finger at whole positions.
		seen.push_back(std::string(phase) + " " + std::to_string(t.id) + " " + std::to_string(int(t.x)) + " " +
					   std::to_string(int(t.y)));
	}
};

// Marks the end of each tick's input in the list, since input is delivered before the timers fire.
void NoteTick(void* view)
{
	static_cast<DesktopView*>(view)->seen.push_back("tick");
}
} // namespace

TEST(Host, ScriptedKeysAndMouseReachTheViewAsAWindowsWouldHeadless)
{
	const std::filesystem::path folder = std::filesystem::temp_directory_path() / "host_key_script";
	std::filesystem::create_directories(folder);
	const std::string path = (folder / "keys.txt").string();
	std::ofstream(path) << "1 keydown W\n1 mousedown 48 360\n2 mousemove 50 362\n2 wheel 1\n3 mouseup 50 362\n"
						   "3 keyup W\n";

	host::Host& h = host::Host::Get();
	h.Reset();
	ManualHostClock clock;
	h.SetClock(clock.Clock());
	host::SHostOptions options;
	options.headless = true;
	// One tick more than the script uses, to show that nothing is sent after its last line.
	options.maxFrames = 4;
	options.touchScript = path;
	h.Configure(options);
	DesktopView view;
	h.SetMainView(&view);
	h.ScheduleTimer(1.0 / 60.0, true, true, &NoteTick, &view);
	while (h.Step())
	{
	}
	// Without --debug-input as with it; the left button is the finger with identity 1, the
	// wheel's step a button held for one tick.
	const std::vector<std::string> expected = {
		"key 87 1",	  "at 48 360",	"button 0 1",	"began 1 48 360", "tick",		"at 50 362",	 "moved 1 50 362",
		"button 3 1", "tick",		"button 3 0",	"at 50 362",	  "button 0 0", "ended 1 50 362", "key 87 0",
		"tick",		  "tick"};
	// The wheel step of tick 2 presses button 3 before that tick's timer, and its release opens
	// tick 3, ahead of the scripted mouseup. Tick 4 adds only its own mark.
	EXPECT_EQ(view.seen, expected);
	h.Reset();
	std::filesystem::remove_all(folder);
}
