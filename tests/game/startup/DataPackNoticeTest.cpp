/*
 * Tests the notice for a data folder without a pack at two levels. HasDataPack is first called
 * directly on small temporary folders, then the whole game program is run in headless mode and its
 * stderr is read back. The runs without a pack must still reach the world, so they also pin down
 * which files are asked for and in what order. The game_run helpers supply the touch script and
 * cut the output into lines.
 */
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Core/DataPackNotice.h"
#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/startup/GameRunLines.h"

TEST(DataPackNotice, APackIsEitherFolderOrTheScrambledMapBesideTheDataFolder)
{
	const struct
	{
		const char* name;
		const char* folder; // made under the data folder "data"; empty for none
		const char* file;   // written relative to the test folder; empty for none
		bool hasPack;
	} cases[] = {
		{"empty data folder", "", "", false},
		{"plain pack", "data/_packMac", "", true},
		{"scrambled pack", "data/_packMacScrambled", "", true},
		{"scrambled name map beside it", "", "_packMacScrambled/file000000.dat", true},
		{"a file named like the pack", "", "data/_packMac", false},
		{"a pack one level down", "data/sub/_packMac", "", false},
	};
	for (const auto& c : cases)
	{
		TempDir dir;
		ASSERT_TRUE(dir.makeDir("data"));
		if (*c.folder)
		{
			ASSERT_TRUE(dir.makeDir(c.folder));
		}
		// The scrambled row makes no folder beforehand, so this write also has to create the
		// parent folder. In the row "a file named like the pack" it leaves a regular file where a
		// directory would count as a pack.
		if (*c.file)
		{
			ASSERT_TRUE(dir.write(c.file, "x"));
		}
		EXPECT_EQ(DataPackNotice::HasDataPack(dir.file("data")), c.hasPack) << c.name;
	}
}

TEST(DataPackNotice, AGameWithoutItsPackSaysSoFirstThenNamesEachFileItMissed)
{
	TempDir dir;
	ASSERT_TRUE(dir.makeDir("empty"));
	ASSERT_TRUE(dir.makeDir("data/_packMac"));
	ASSERT_TRUE(dir.write("touch.txt", game_run::splashTouchScript()));
	// Both runs below must print this one text, whether the folder is their start folder or the
	// value of --data, so the expected path is resolved first.
	const std::string empty = std::filesystem::canonical(dir.file("empty")).string();
	const std::string notice = "warning: " + DataPackNotice::Text(empty);
	EXPECT_NE(notice.find(empty), std::string::npos);
	EXPECT_NE(notice.find("--data DIR"), std::string::npos);

	// The files of the start-up, then those of the level, in the order they are asked for. The
	// built-in effects may follow, once something draws with them.
	const std::string builtInEffects = "DefaultEffects.bdae (built-in effects)";
	// Each entry is only the start of a line's text; whatever follows it on the line is not
	// compared.
	const std::vector<std::string> missing = {
		"PhonePerformanceSelector.array (profile selector)", "PhonePerformanceProfiles.gmap (performance profiles)",
		"../ologo.m4v (logo movie)", "Achievements.gmap (achievements)", "Res.array (resource table)", "CarRentals.gmap (CarRentalTable)",
		"ChapterTextures.array (ChapterTextureTable)", "ChapterScripts.pyarray (ChapterScriptTable)", "RadioStation.gmap (radio)",
		"RadioAds.array (radio)", "metatypes.gmap (metatypes)", "cityparts.array (city parts)",
		"rezar_water.bdae (level scene)", "ocean.bdae (level scene)", "sun.bdae (level scene)",
		"rezar.bdae (city batch)", "rezar_lod.bdae (level scene)", "nav_mesh_arrays.bin (NavMesh)", "Behaviors_pyarray.bin (behaviours)",
		"skybox.bdae (sky box)", "Props.pyarray (PropTable)", "Highlights.array (highlights)",
		"sfx_muzzle_flash.bdae (bullet traces)", "Mayhem.gmap (wanted level)", "MetroPath.pyarray (metro)",
		"sfx_lock.bdae (lock marker)"};
	const std::vector<std::string> run = {"--headless", "--virtual-clock", "--frames", "1100", "--touch-script",
										  dir.file("touch.txt"), "-trace"};
	// From the folder it starts in, and from the one --data names.
	std::vector<std::string> withData = run;
	withData.insert(withData.end(), {"--data", empty});
	const SProgramRun fromFolder = runGameProgram(run, empty);
	const SProgramRun fromOption = runGameProgram(withData, dir.path());
	for (const SProgramRun* r : {&fromFolder, &fromOption})
	{
		ASSERT_EQ(r->exitCode, 0) << r->describe();
		std::istringstream err(r->err);
		std::string first;
		std::getline(err, first);
		EXPECT_EQ(first, notice) << r->describe();
		// The search starts at the end of the first line, so the notice itself is not counted and
		// only a repeat further down fails.
		EXPECT_EQ(r->err.find("no data pack", r->err.find('\n')), std::string::npos) << "said twice:\n" << r->err;
		std::vector<std::string> named;
		for (const std::string& line : game_run::missingDataLines(r->err))
			named.push_back(line.substr(std::string("warning: missing data file: ").size()));
		// One extra line is accepted, and only as the last one: 27 names ending in the built-in
		// effects shrink to the 26 expected, while another name in that place stays and fails the
		// count.
		if (named.size() == missing.size() + 1 && named.back().compare(0, builtInEffects.size(), builtInEffects) == 0)
			named.pop_back();
		// This has to stop the test on a mismatch, because the loop below indexes named by the
		// size of missing.
		ASSERT_EQ(named.size(), missing.size()) << r->err;
		for (size_t i = 0; i < missing.size(); ++i)
			EXPECT_EQ(named[i].compare(0, missing[i].size(), missing[i]), 0) << named[i];
		EXPECT_EQ(game_run::traceLines(r->out).back(), "state GS3DStuff") << r->describe();
	}

	// The _packMac folder made above is empty, yet its presence alone must silence the notice.
	// Other warnings may still appear, so only the notice's words are searched for.
	const SProgramRun withPack = runGameProgram({"--headless", "--virtual-clock", "--frames", "3", "--data", "data"}, dir.path());
	ASSERT_EQ(withPack.exitCode, 0) << withPack.describe();
	EXPECT_EQ(withPack.err.find("no data pack"), std::string::npos) << withPack.err;
}
