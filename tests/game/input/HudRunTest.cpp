#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/hud/HudRunScript.h"
#include "game/support/TraceRows.h"

// The HUD in play on the sample town: the splash is tapped away at tick 1000, the developer script
// plays at the first world frame (1001), so the touches start at P = 1002. The touches are written
// in design units: the joystick's centre (64, 256), the fire button's (432, 272), and (240, 140)
// lies where no widget is.
namespace hudruntest
{
constexpr int kP = 1002;

std::string touchScript()
{
	hud_run::CTouchLines lines;
	// Up from the joystick's centre in steps of 3 units, held 30 up, then let go.
	lines.drag(kP, 2, 64, 256, 64, 226, 10);
	lines.ended(kP + 31, 2, 64, 226);
	lines.began(kP + 38, 3, 432, 272);
	lines.ended(kP + 43, 3, 432, 272);
	lines.drag(kP + 48, 4, 240, 140, 280, 140, 4);
	lines.ended(kP + 58, 4, 280, 140);
	lines.tilt(kP + 68, 0.1, -0.5, -0.8);
	return lines.text();
}
} // namespace hudruntest

TEST(HudRun, TheTraceHoldsTheStickButtonAndTiltEventsAndTheShownOnFootLayout)
{
	using namespace hudruntest;
	constexpr int kFrames = kP + 80;
	TempDir dir;
	ASSERT_TRUE(dir.write("hud.txt", touchScript()));
	ASSERT_TRUE(dir.write("play.txt", "1 play\n"));
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--dev-start", "menu", "--touch-script", "hud.txt", "--dev-script",
											"play.txt", "--world-trace", "hud.csv", "--frames",
											std::to_string(kFrames), "--data", samplePackDataDir()},
										   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	const std::vector<trace_rows::SRow> rows = trace_rows::readTrace(dir.file("hud.csv"));
	ASSERT_FALSE(rows.empty()) << run.describe();

	std::map<std::string, std::string> hud;
	std::vector<trace_rows::SRow> stick, buttons;
	std::map<int, std::vector<std::string>> tiltByTick;
	for (const trace_rows::SRow& row : rows)
	{
		if (row.Subject == "hud" && row.Tick <= kP)
			hud[row.Field] = row.Value;
		if (row.Subject != "event")
			continue;
		if (row.Field == "7" || row.Field == "8")
			stick.push_back(row);
		else if (row.Field == "13")
			buttons.push_back(row);
		else if (row.Field == "6")
			tiltByTick[row.Tick].push_back(row.Value);
		else
			ADD_FAILURE() << "unexpected event row at " << row.Tick << ": " << row.Field << " " << row.Value;
	}
	EXPECT_EQ(hud["layout"], "foot");
	EXPECT_EQ(hud["shown"], "1");

	// Ten ticks of moving 3 units up each, twenty held at 30 units, then the release.
	ASSERT_EQ(stick.size(), 31u) << run.describe();
	for (std::size_t i = 0; i + 1 < stick.size(); ++i)
	{
		SCOPED_TRACE(i);
		EXPECT_EQ(stick[i].Field, "7");
		const float magnitude = i < 10 ? 0.06f * static_cast<float>(i + 1) : 0.6f;
		char expected[64];
		std::snprintf(expected, sizeof(expected), "0.000000 %.6f", static_cast<double>(magnitude));
		EXPECT_EQ(stick[i].Value, expected);
	}
	EXPECT_EQ(stick.back().Field, "8");
	EXPECT_EQ(stick.back().Value, "0.000000 0.600000");
	EXPECT_EQ(stick.back().Tick, kP + 31);

	std::vector<std::string> kinds;
	for (const trace_rows::SRow& row : buttons)
		kinds.push_back(row.Value);
	EXPECT_EQ(kinds, (std::vector<std::string>{"0 0", "1 0", "1 0", "1 0", "1 0", "2 0"}));

	for (int tick = kP + 68; tick <= kFrames - 1; ++tick)
	{
		SCOPED_TRACE(tick);
		EXPECT_EQ(tiltByTick[tick], (std::vector<std::string>{"-0.100000 0.500000 0.800000"}));
	}
	EXPECT_EQ(tiltByTick[kP + 60], (std::vector<std::string>{"0.000000 0.000000 0.000000"})) << "level before the line";
}
