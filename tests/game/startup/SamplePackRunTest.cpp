#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/MovieWriter.h"
#include "samplepack/SampleTown.h"
#include "game/SamplePackFixture.h"
#include "fixtures/TempDir.h"
#include "game/startup/GameRunLines.h"
#include "game/support/TownView.h"

// The game started on the sample pack the build writes, as ./run.sh starts it: headless on the
// virtual clock, through the logo, the loading and the splash screen into the world.

namespace
{

namespace stdfs = std::filesystem;

const std::vector<std::string> kWorldRun = {"--headless", "--virtual-clock", "--frames", "1100",
											"--touch-script", "touch.txt", "-trace"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more)
{
	args.insert(args.end(), more.begin(), more.end());
	return args;
}

//! The trace from the logo state on.
std::vector<std::string> traceFromLogo(const std::string& output)
{
	const std::vector<std::string> trace = game_run::traceLines(output);
	for (size_t i = 0; i < trace.size(); ++i)
		if (trace[i] == "state GSLogo")
			return std::vector<std::string>(trace.begin() + long(i), trace.end());
	return {};
}

bool contains(const std::vector<std::string>& lines, const std::string& line)
{
	for (const std::string& l : lines)
		if (l == line)
			return true;
	return false;
}

//! A copy of the build's sample data folder ("_packMac/" and "ologo.m4v") as dir's name.
bool copySamplePack(const TempDir& dir, const std::string& name)
{
	std::error_code error;
	stdfs::copy(samplePackDataDir(), dir.file(name), stdfs::copy_options::recursive, error);
	return !error;
}

TEST(SamplePackRun, TheGameStartsOnThePackIntoTheWorldWithoutOneMissingFile)
{
	TempDir dir;
	ASSERT_TRUE(dir.write("touch.txt", game_run::splashTouchScript()));
	const SProgramRun run = runGameProgram(
		with(kWorldRun, {"--save-frame", "60", "logo.png", "--save-frame", "1090", "frame.png", "--data", samplePackDataDir(), "--documents",
							"documents"}),
		dir.path(), {"HOST_GL_RENDERER="});
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	const std::vector<std::string> trace = game_run::traceLines(run.out);
	EXPECT_TRUE(contains(trace, "profile selected by PowerVR SGX")) << run.out;
	EXPECT_TRUE(contains(trace, "profile loaded 1")) << run.out;
	EXPECT_TRUE(contains(trace, "movie preloaded")) << run.out;
	EXPECT_FALSE(contains(trace, "movie ended before preload")) << run.out;
	ASSERT_FALSE(trace.empty());
	EXPECT_EQ(trace.back(), "state GS3DStuff");
	EXPECT_TRUE(game_run::missingDataLines(run.err).empty()) << run.err;
	EXPECT_EQ(run.err.find("Could not read the effects file"), std::string::npos) << run.err;

	// A second into the logo the movie's picture fills the view: its blue, and the yellow of the
	// first letter's upright stroke.
	town_view::SPicture logo;
	ASSERT_TRUE(town_view::read(dir.file("logo.png"), logo)) << run.err;
	movie_writer::STitleMovie title;
	title.text = sample_town::kMovieTitle;
	title.width = sample_town::kMovieWidth;
	title.height = sample_town::kMovieHeight;
	int left = 0, top = 0, right = 0, bottom = 0;
	movie_writer::titleBox(title, left, top, right, bottom);
	const int cell = (right - left) / (static_cast<int>(title.text.size()) * 6 - 1);
	const auto nearColour = [](const std::array<int, 3>& got, const std::uint8_t* want) {
		return std::abs(got[0] - want[0]) <= 20 && std::abs(got[1] - want[1]) <= 20 && std::abs(got[2] - want[2]) <= 20;
	};
	for (const auto& probe : {std::array<int, 2>{10, 10}, std::array<int, 2>{470, 310}, std::array<int, 2>{left + 5 * cell + cell / 2, top + cell * 3}})
	{
		const std::array<int, 3> got = town_view::viewPixel(logo, probe[0], probe[1]);
		EXPECT_TRUE(nearColour(got, sample_town::kMovieBackground)) << probe[0] << "," << probe[1] << ": " << got[0] << " " << got[1] << " " << got[2];
	}
	const std::array<int, 3> ink = town_view::viewPixel(logo, left + cell / 2, top + cell * 3 + cell / 2);
	EXPECT_TRUE(nearColour(ink, sample_town::kMovieInk)) << ink[0] << " " << ink[1] << " " << ink[2];

	// The picture lies where the run started, though the start-up entered the pack, and shows the
	// town from its start view.
	EXPECT_FALSE(stdfs::exists(std::string(samplePackDataDir()) + "/_packMac/frame.png"));
	town_view::SPicture picture;
	ASSERT_TRUE(town_view::read(dir.file("frame.png"), picture)) << "no picture frame.png in the start folder\n" << run.err;
	EXPECT_EQ(town_view::checkStartView(picture), "");

	// The player's files go to the documents folder named from the start folder.
	EXPECT_TRUE(contains(trace, "documents folder " + dir.file("documents/"))) << run.out;
	EXPECT_TRUE(stdfs::is_directory(dir.file("documents")));
	EXPECT_FALSE(stdfs::exists(std::string(samplePackDataDir()) + "/Documents"));
	EXPECT_FALSE(stdfs::exists(std::string(samplePackDataDir()) + "/../Documents"));
}

TEST(SamplePackRun, TheOlderGpuGetsItsOwnProfile)
{
	TempDir dir;
	ASSERT_TRUE(dir.write("touch.txt", game_run::splashTouchScript()));
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--frames", "3", "-trace", "--data",
											samplePackDataDir()},
										   dir.path(), {"HOST_GL_RENDERER=PowerVR MBX -Mesa"});
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	const std::vector<std::string> trace = game_run::traceLines(run.out);
	EXPECT_TRUE(contains(trace, "profile selected by PowerVR MBX")) << run.out;
	EXPECT_TRUE(contains(trace, "profile loaded 0")) << run.out;
	EXPECT_TRUE(game_run::missingDataLines(run.err).empty()) << run.err;
}

struct SMissingStartUpFile
{
	const char* removed; // relative to the data folder
	const char* named;   // what the missing-data line says after "missing data file: "
};

void PrintTo(const SMissingStartUpFile& file, std::ostream* out)
{
	*out << file.removed;
}

// One run for each file the start-up reads, so they run side by side.
class SamplePackMissingFileRun : public testing::TestWithParam<SMissingStartUpFile>
{
};

TEST_P(SamplePackMissingFileRun, EachFileTheStartUpReadsIsNamedWhenMissing)
{
	const SMissingStartUpFile& c = GetParam();
	TempDir dir;
	ASSERT_TRUE(copySamplePack(dir, "data"));
	ASSERT_TRUE(dir.write("touch.txt", game_run::splashTouchScript()));
	ASSERT_TRUE(stdfs::remove(dir.file("data/" + std::string(c.removed))));
	const std::vector<std::string> args = with(kWorldRun, {"--data", "data", "--documents", "documents"});
	// The game program itself, which adds no effects to the pack.
	const SProgramRun run = runProgram(gameProgramPath(), args, dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	const std::vector<std::string> trace = game_run::traceLines(run.out);
	ASSERT_FALSE(trace.empty());
	EXPECT_EQ(trace.back(), "state GS3DStuff") << run.out;
	const std::vector<std::string> missing = game_run::missingDataLines(run.err);
	ASSERT_EQ(missing.size(), 1u) << run.err;
	const std::string named = "warning: missing data file: " + std::string(c.named);
	EXPECT_EQ(missing[0].compare(0, named.size(), named), 0) << missing[0];
}

INSTANTIATE_TEST_SUITE_P(SamplePackRun, SamplePackMissingFileRun,
						 testing::Values(
							 SMissingStartUpFile{"_packMac/PhonePerformanceSelector.array", "PhonePerformanceSelector.array (profile selector)"},
							 SMissingStartUpFile{"_packMac/PhonePerformanceProfiles.gmap", "PhonePerformanceProfiles.gmap (performance profiles)"},
							 SMissingStartUpFile{"ologo.m4v", "../ologo.m4v (logo movie)"},
							 SMissingStartUpFile{"_packMac/Res.array", "Res.array (resource table)"},
							 SMissingStartUpFile{"_packMac/m_0013.wav", "m_0013.wav (music stream 13)"},
							 SMissingStartUpFile{"_packMac/int_0096.wav", "int_0096.wav (sound 96)"},
							 // Preloaded at the start-up, as every "sfx_" sound is.
							 SMissingStartUpFile{"_packMac/sfx_0298.wav", "sfx_0298.wav (sound 298)"},
							 SMissingStartUpFile{"_packMac/RadioStation.gmap", "RadioStation.gmap (radio)"},
							 SMissingStartUpFile{"_packMac/RadioAds.array", "RadioAds.array (radio)"},
							 SMissingStartUpFile{"_packMac/DefaultEffects.bdae", "DefaultEffects.bdae (built-in effects)"}),
						 [](const testing::TestParamInfo<SMissingStartUpFile>& info) {
							 // "_packMac/Res.array" -> "Res_array"
							 std::string name = info.param.removed;
							 name = name.substr(name.find('/') + 1);
							 for (char& c : name)
								 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
							 return name;
						 });

// A logo movie that cannot be decoded is named once, by the player with why, and the start-up goes
// on to the loading screen without a second line of its own.
TEST(SamplePackRun, ADamagedLogoMovieIsNamedOnceAndTheStartGoesOn)
{
	TempDir dir;
	ASSERT_TRUE(copySamplePack(dir, "data"));
	const std::string movie = dir.read("data/ologo.m4v");
	ASSERT_GT(movie.size(), 100u);
	ASSERT_TRUE(dir.write("data/ologo.m4v", movie.substr(0, movie.size() / 2)));
	// Into the town, so the run ends as a played one does, with the level loaded.
	ASSERT_TRUE(dir.write("touch.txt", game_run::splashTouchScript()));
	const SProgramRun run = runProgram(gameProgramPath(), {"--headless", "--virtual-clock", "--frames", "1100", "-trace", "--touch-script",
										   "touch.txt", "--data", "data", "--documents", "documents"},
		dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	int lines = 0;
	for (const std::string& line : game_run::allLines(run.err))
		lines += line.find("ologo.m4v cannot be played") != std::string::npos ? 1 : 0;
	EXPECT_EQ(lines, 1) << run.err;
	EXPECT_NE(run.err.find("movie: ../ologo.m4v cannot be played: "), std::string::npos) << run.err;
	EXPECT_EQ(run.err.find("ended before it was preloaded"), std::string::npos) << run.err;
	const std::vector<std::string> trace = game_run::traceLines(run.out);
	EXPECT_FALSE(contains(trace, "movie preloaded")) << run.out;
	EXPECT_TRUE(contains(trace, "state GSLoading")) << run.out;
}

TEST(SamplePackRun, TheScrambledPackStartsTheSameWay)
{
	TempDir dir;
	ASSERT_TRUE(dir.write("touch.txt", game_run::splashTouchScript()));
	// The scrambled folder in the data folder, its name map also beside the data folder, and the
	// logo movie as it is.
	ASSERT_TRUE(dir.makeDir("bundle") && dir.makeDir("_packMacScrambled"));
	const SProgramRun scramble = runProgram(PACKSCRAMBLE_PATH, {std::string(samplePackDataDir()) + "/_packMac",
																 dir.file("bundle/_packMacScrambled")},
											dir.path());
	ASSERT_EQ(scramble.exitCode, 0) << scramble.describe();
	std::error_code error;
	stdfs::copy_file(dir.file("bundle/_packMacScrambled/file000000.dat"), dir.file("_packMacScrambled/file000000.dat"), error);
	ASSERT_FALSE(error);
	stdfs::copy_file(std::string(samplePackDataDir()) + "/ologo.m4v", dir.file("bundle/ologo.m4v"), error);
	ASSERT_FALSE(error);

	const SProgramRun scrambled = runGameProgram(with(kWorldRun, {"--data", "bundle"}), dir.path());
	const SProgramRun plain = runGameProgram(with(kWorldRun, {"--data", samplePackDataDir()}), dir.path());
	ASSERT_EQ(scrambled.exitCode, 0) << scrambled.describe();
	ASSERT_EQ(plain.exitCode, 0) << plain.describe();
	const std::vector<std::string> trace = game_run::traceLines(scrambled.out);
	EXPECT_TRUE(contains(trace, "data path ./_packMacScrambled/")) << scrambled.out;
	EXPECT_TRUE(contains(trace, "name map file000000.dat")) << scrambled.out;
	EXPECT_FALSE(traceFromLogo(plain.out).empty());
	EXPECT_EQ(traceFromLogo(scrambled.out), traceFromLogo(plain.out));
	EXPECT_TRUE(game_run::missingDataLines(scrambled.err).empty()) << scrambled.err;
}

} // namespace
