#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/DesignScreen.h"

// The HUD in play on the sample town: the splash is tapped away at tick 1000, the developer script
// plays at the first world frame (1001), so the touches start at P = 1002. The touches are written
// at design points: the joystick's centre (64, 256), the fire button's (432, 272), and (240, 140)
// where no widget is.
namespace hudruntest
{
constexpr int kP = 1002;

std::string touchScript()
{
	using design_screen::touchLine;
	std::ostringstream script;
	script << game_run::splashTouchScript();
	script << touchLine(kP, "began", 2, 64, 256);
	for (int i = 1; i <= 10; ++i)
		script << touchLine(kP + i, "moved", 2, 64, 256 - 3 * i);
	script << touchLine(kP + 31, "ended", 2, 64, 226);
	script << touchLine(kP + 38, "began", 3, 432, 272) << touchLine(kP + 43, "ended", 3, 432, 272);
	script << touchLine(kP + 48, "began", 4, 240, 140);
	for (int i = 1; i <= 4; ++i)
		script << touchLine(kP + 48 + i, "moved", 4, 240 + 10 * i, 140);
	script << touchLine(kP + 58, "ended", 4, 280, 140);
	script << kP + 68 << " tilt 0.1 -0.5 -0.8\n";
	return script.str();
}

struct SRow
{
	int tick;
	std::string subject, field, value;
};

std::vector<SRow> readTrace(const std::string& text)
{
	std::vector<SRow> rows;
	std::istringstream in(text);
	std::string line;
	std::getline(in, line); // header
	while (std::getline(in, line))
	{
		std::istringstream fields(line);
		SRow row;
		std::string tick;
		std::getline(fields, tick, ',');
		std::getline(fields, row.subject, ',');
		std::getline(fields, row.field, ',');
		std::getline(fields, row.value);
		row.tick = std::stoi(tick);
		rows.push_back(row);
	}
	return rows;
}
} // namespace hudruntest

TEST(HudRun, TheTraceHoldsTheStickButtonAndTiltEventsAndTheShownOnFootLayout)
{
	using namespace hudruntest;
	constexpr int kFrames = kP + 80;
	TempDir dir;
	ASSERT_TRUE(dir.write("hud.txt", touchScript()));
	ASSERT_TRUE(dir.write("play.txt", "1 play\n"));
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--touch-script", "hud.txt", "--dev-script",
											"play.txt", "--world-trace", "hud.csv", "--frames",
											std::to_string(kFrames), "--data", samplePackDataDir()},
										   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	const std::string text = dir.read("hud.csv");
	ASSERT_FALSE(text.empty()) << run.describe();
	const std::vector<SRow> rows = readTrace(text);

	std::map<std::string, std::string> hud;
	std::vector<SRow> stick, buttons;
	std::map<int, std::vector<std::string>> tiltByTick;
	for (const SRow& row : rows)
	{
		if (row.subject == "hud" && row.tick <= kP)
			hud[row.field] = row.value;
		if (row.subject != "event")
			continue;
		if (row.field == "7" || row.field == "8")
			stick.push_back(row);
		else if (row.field == "13")
			buttons.push_back(row);
		else if (row.field == "6")
			tiltByTick[row.tick].push_back(row.value);
		else
			ADD_FAILURE() << "unexpected event row at " << row.tick << ": " << row.field << " " << row.value;
	}
	EXPECT_EQ(hud["layout"], "foot");
	EXPECT_EQ(hud["shown"], "1");

	// Ten ticks of moving 3 units up each, twenty held at 30 units, then the release.
	ASSERT_EQ(stick.size(), 31u) << text;
	for (std::size_t i = 0; i + 1 < stick.size(); ++i)
	{
		SCOPED_TRACE(i);
		EXPECT_EQ(stick[i].field, "7");
		const float magnitude = i < 10 ? 0.06f * static_cast<float>(i + 1) : 0.6f;
		char expected[64];
		std::snprintf(expected, sizeof(expected), "0.000000 %.6f", static_cast<double>(magnitude));
		EXPECT_EQ(stick[i].value, expected);
	}
	EXPECT_EQ(stick.back().field, "8");
	EXPECT_EQ(stick.back().value, "0.000000 0.600000");
	EXPECT_EQ(stick.back().tick, kP + 31);

	std::vector<std::string> kinds;
	for (const SRow& row : buttons)
		kinds.push_back(row.value);
	EXPECT_EQ(kinds, (std::vector<std::string>{"0 0", "1 0", "1 0", "1 0", "1 0", "2 0"}));

	for (int tick = kP + 68; tick <= kFrames - 1; ++tick)
	{
		SCOPED_TRACE(tick);
		EXPECT_EQ(tiltByTick[tick], (std::vector<std::string>{"-0.100000 0.500000 0.800000"}));
	}
	EXPECT_EQ(tiltByTick[kP + 60], (std::vector<std::string>{"0.000000 0.000000 0.000000"})) << "level before the line";
}
