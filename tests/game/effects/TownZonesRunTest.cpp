#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Dev/DevScript.h"
#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/TownView.h"
#include "samplepack/SampleTown.h"

// The town's zones and tram in play: the developer script leaves the main menu, puts the camera
// above the pier looking north, glides it to the Town Square over 600 frames and then follows the
// tram, while the world trace follows the zones, the HUD's gradient and the tram.
namespace
{
namespace st = sample_town;

const char* const kGlide = "1 play\n"
						   "1 camera 63400 8900 800 63400 9900 800\n"
						   "1100 camera 63400 18500 800 63400 19500 800 600\n";
const char* const kFollow = "1800 camera Tram 0 900 400\n";
//! The tram turns at the line's end at 3044 and is 100 units back by 3055; every frame is drawn,
//! so the run ends soon after.
constexpr int kZonesRunFrames = 3100;

// The files the zones and the tram read from the pack.
const char* const kZoneFiles[] = {"objects_town.bin",    "objects_harbour.bin",   "Res.array",
								  "amb_harbour_day.wav", "amb_harbour_night.wav", "amb_square_day.wav",
								  "amb_square_night.wav", "MetroPath.pyarray",    "metro_tram.bdae"};

//! The zone's colour in the trace's form (an ARGB word in hex).
std::string hex(const std::int32_t (&argb)[4])
{
	char text[16];
	std::snprintf(text, sizeof(text), "%02X%02X%02X%02X", argb[0], argb[1], argb[2], argb[3]);
	return text;
}

//! Whether this build's developer script knows the follow form "camera NAME DX DY DZ".
bool followFormKnown()
{
	DevScript script;
	std::string error;
	return script.parse(kFollow, "follow", error);
}

int distance(const std::array<int, 3>& a, const std::array<int, 3>& b)
{
	int most = 0;
	for (int i = 0; i < 3; ++i)
		most = std::max(most, std::abs(a[i] - b[i]));
	return most;
}
} // namespace

TEST(InPlayRun, ZonesCrossFadeFromThePierToTheSquareAndTheTramShuttles)
{
	const bool follow = followFormKnown();
	TempDir dir;
	ASSERT_TRUE(dir.write("zones.txt", std::string(kGlide) + (follow ? kFollow : "")));
	const SProgramRun run =
		runGameProgram({"--headless", "--virtual-clock", "--dev-start", "menu", "--dev-script", "zones.txt",
						"--world-trace", "zones.csv", "--frames", std::to_string(kZonesRunFrames), "--save-frame", "3000", "tram.png", "--data",
						samplePackDataDir()},
					   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	for (const std::string& line : game_run::missingDataLines(run.err))
		for (const char* file : kZoneFiles)
			EXPECT_EQ(line.find(file), std::string::npos) << line;

	const st::SZone& harbour = st::kZoneHarbour;
	const st::SZone& square = st::kZoneSquare;
	const std::vector<std::string> args = {
		"python3", std::string(KESTRANE_SOURCE_DIR) + "/tests/game/effects/zones_trace.py", dir.file("zones.csv"),
		"--zone", harbour.Name, std::to_string(harbour.DaySound), std::to_string(harbour.NightSound),
		"--zone", square.Name, std::to_string(square.DaySound), std::to_string(square.NightSound),
		"--first", harbour.Name,
		"--enter", square.Name, std::to_string(square.Min.Y),
		// 4000 ms at the virtual clock's 60 frames a second; the middle is the tweak's white.
		"--gradient", hex(harbour.Top), hex(square.Top), "FFFFFFFF", "240", "2",
		// 75 velocity updates at the first station, then to the far end and back.
		"--tram", "Tram", std::to_string(st::kTramTrack[0].X), "37", "38", std::to_string(st::kTramTrack[1].X)};
	const SProgramRun check = runProgram("/usr/bin/env", args, dir.path());
	EXPECT_EQ(check.exitCode, 0) << check.out << check.err;

	if (!follow)
		GTEST_SKIP() << "the developer script has no follow form yet, so the camera does not follow the tram";
	town_view::SPicture picture;
	ASSERT_TRUE(town_view::read(dir.file("tram.png"), picture)) << run.describe();
	const std::array<int, 3> tram = {st::kTramColour[0], st::kTramColour[1], st::kTramColour[2]};
	const std::array<int, 3> centre = town_view::viewPixel(picture, 240, 160);
	EXPECT_LE(distance(centre, tram), 3) << centre[0] << " " << centre[1] << " " << centre[2];
}
