/*
 * Runs the preparation script on temporary folders and checks what it adds, what it leaves alone
 * and what it prints. Most tests take a snapshot of the folder, run the script and compare with a
 * second snapshot; where files should have been added, a copy of the build's sample pack serves as
 * the reference. The script's exact output is part of what is checked, so rewording a message
 * there means changing it here.
 */
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "game/SamplePackFixture.h"
#include "fixtures/TempDir.h"

// scripts/prepare-data.sh, which ./run.sh calls on the data folder before the game starts, on one
// folder of each kind, with the tools of this build.

namespace
{

namespace stdfs = std::filesystem;

// The modification time is compared along with the bytes, so a file rewritten with the same
// content still counts as changed.
struct SPreparedFileState
{
	std::string bytes;
	stdfs::file_time_type written;
	bool operator==(const SPreparedFileState& other) const { return bytes == other.bytes && written == other.written; }
};

//! Every file under root by its relative name, with its bytes and modification time.
std::map<std::string, SPreparedFileState> snapshot(const TempDir& root)
{
	std::map<std::string, SPreparedFileState> files;
	for (const stdfs::directory_entry& entry : stdfs::recursive_directory_iterator(root.path()))
	{
		// Directories are not recorded, so a new empty folder does not show up in a comparison of
		// snapshots; tests that care check for it separately.
		if (!entry.is_regular_file())
			continue;
		const std::string name = stdfs::relative(entry.path(), root.path()).string();
		files[name] = SPreparedFileState{root.read(name), entry.last_write_time()};
	}
	return files;
}

// Used to compare two different folders, whose files may have different modification times. The
// map keeps its keys sorted, so the result does not depend on the order in which the directory was
// walked.
std::vector<std::string> names(const std::map<std::string, SPreparedFileState>& files)
{
	std::vector<std::string> out;
	for (const auto& file : files)
		out.push_back(file.first);
	return out;
}

// The data folder is passed on as given and resolved from dir, where the script starts, so
// messages show the short relative name. The environment points the script at the tools of this
// build.
SProgramRun prepare(const TempDir& dir, const std::string& data)
{
	return runProgram("/bin/bash", {std::string(KESTRANE_SOURCE_DIR) + "/scripts/prepare-data.sh", data}, dir.path(),
					  {std::string("SAMPLEPACK=") + SAMPLEPACK_PATH, std::string("DEFAULTEFFECTS=") + DEFAULTEFFECTS_PATH});
}

// The stamp the build's samplepack tool reports, exactly as printed, or an empty string when the
// tool fails.
std::string currentStamp()
{
	TempDir dir;
	const SProgramRun run = runProgram(SAMPLEPACK_PATH, {"--stamp"}, dir.path());
	return run.exitCode == 0 ? run.out : std::string();
}

//! A copy of the build's sample pack as dir's "data" folder.
bool copySamplePack(const TempDir& dir)
{
	// With the error_code overload a failed copy is returned as false for the caller's ASSERT_TRUE
	// instead of being thrown.
	std::error_code error;
	stdfs::copy(samplePackDataDir(), dir.file("data"), stdfs::copy_options::recursive, error);
	return !error;
}

const std::vector<std::string> kEffects = {"DefaultEffects.bdae", "DefaultEffects.fsh", "DefaultEffects.vsh",
										   "ShadowVolume.bdae", "gamemenu_effects.bdae"};

} // namespace

TEST(PrepareData, AnEmptyDataFolderGetsTheSamplePack)
{
	TempDir dir;
	ASSERT_TRUE(dir.makeDir("data"));
	const SProgramRun run = prepare(dir, "data");
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	EXPECT_EQ(dir.read("data/_packMac/samplepack.stamp"), currentStamp());
	EXPECT_TRUE(dir.exists("data/ologo.m4v"));
	for (const std::string& effect : kEffects)
		EXPECT_TRUE(dir.exists("data/_packMac/" + effect)) << effect;
	// Written as samplepack writes it: the same files as the build's pack.
	TempDir build;
	ASSERT_TRUE(copySamplePack(build));
	// Both packs lie in a folder called "data", so their relative names line up. Equal lists mean
	// that the script left no extra file behind and missed none.
	EXPECT_EQ(names(snapshot(dir)), names(snapshot(build)));
}

TEST(PrepareData, APlainPackGetsTheEffectsItLacksAndKeepsEveryFileItHas)
{
	TempDir dir;
	// A pack of someone's own (no stamp) that has one GLSL program of its own and no other effect.
	ASSERT_TRUE(dir.write("data/_packMac/Res.array", "own table"));
	ASSERT_TRUE(dir.write("data/_packMac/DefaultEffects.vsh", "own program"));
	const std::map<std::string, SPreparedFileState> before = snapshot(dir);
	const SProgramRun run = prepare(dir, "data");
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	EXPECT_EQ(run.out, "");

	const std::map<std::string, SPreparedFileState> after = snapshot(dir);
	// A file that has vanished makes at() throw, which fails the test just as a changed one does.
	for (const auto& file : before)
		EXPECT_TRUE(after.at(file.first) == file.second) << file.first << " changed";
	TempDir build;
	ASSERT_TRUE(copySamplePack(build));
	for (const std::string& effect : kEffects)
	{
		ASSERT_TRUE(dir.exists("data/_packMac/" + effect)) << effect;
		if (effect != "DefaultEffects.vsh")
		{
			EXPECT_EQ(dir.read("data/_packMac/" + effect), build.read("data/_packMac/" + effect)) << effect;
		}
	}
	// Two files before plus five effects, less the one already there, makes six; any other file
	// the script added would break the sum.
	EXPECT_EQ(after.size(), before.size() + kEffects.size() - 1);
	EXPECT_FALSE(dir.exists("data/ologo.m4v")) << "no sample pack is written over a pack";
}

TEST(PrepareData, ASamplePackIsLeftAsItIsAndAnOlderOneIsNamedOnce)
{
	const struct
	{
		const char* name;
		bool older;
	} cases[] = {{"current stamp", false}, {"older stamp", true}};
	for (const auto& c : cases)
	{
		TempDir dir;
		ASSERT_TRUE(copySamplePack(dir));
		if (c.older)
		{
			// The stamp is replaced before the first snapshot, so the older stamp belongs to the
			// state that must survive the run.
			ASSERT_TRUE(dir.write("data/_packMac/samplepack.stamp", "0123456789abcdef\n"));
		}
		const std::map<std::string, SPreparedFileState> before = snapshot(dir);
		const SProgramRun run = prepare(dir, "data");
		ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.describe();
		EXPECT_TRUE(snapshot(dir) == before) << c.name << ": the pack changed";
		if (c.older)
		{
			// The whole output is compared, so a second notice or any other line fails. An older
			// pack is only reported: the snapshots above must match in this case too.
			EXPECT_EQ(run.out, "prepare-data: data/_packMac holds an older sample pack than this build writes; "
							   "remove data/_packMac for the current one\n");
		}
		else
		{
			EXPECT_EQ(run.out, "") << c.name;
		}
		EXPECT_EQ(run.err, "") << c.name;
	}
}

TEST(PrepareData, AScrambledPackIsNeverTouched)
{
	const struct
	{
		const char* name;
		const char* file; // the scrambled pack's map, relative to the test folder; the data folder is "bundle"
	} cases[] = {
		{"scrambled pack in the data folder", "bundle/_packMacScrambled/file000000.dat"},
		{"scrambled map beside the data folder", "_packMacScrambled/file000000.dat"},
	};
	// Neither folder has a _packMac, which on its own would call for the sample pack. The
	// scrambled map in either place must prevent that, although its content here is just a
	// placeholder word.
	for (const auto& c : cases)
	{
		TempDir dir;
		ASSERT_TRUE(dir.makeDir("bundle"));
		ASSERT_TRUE(dir.write(c.file, "map"));
		const std::map<std::string, SPreparedFileState> before = snapshot(dir);
		const SProgramRun run = prepare(dir, "bundle");
		ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.describe();
		EXPECT_TRUE(snapshot(dir) == before) << c.name;
		EXPECT_FALSE(dir.exists("bundle/_packMac")) << c.name;
		EXPECT_EQ(run.out + run.err, "") << c.name;
	}
}

// A wrong folder name must end in an error and must not be created, or a mistyped path would
// quietly receive a sample pack.
TEST(PrepareData, AFolderThatIsNotThereIsRefused)
{
	TempDir dir;
	const SProgramRun run = prepare(dir, "nowhere");
	EXPECT_EQ(run.exitCode, 1) << run.describe();
	EXPECT_EQ(run.err, "prepare-data: nowhere is not a folder\n");
	EXPECT_FALSE(dir.exists("nowhere"));
}
