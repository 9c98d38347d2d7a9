// samplepack as a user runs it: the same bytes every run, what --list and --stamp print, and the
// folders it refuses to write into.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sys/stat.h>

#include "game/SamplePackFixture.h"
#include "fixtures/TempDir.h"
#include "game/pack/SamplePackRun.h"
#include "samplepack/SampleTown.h"

namespace fs = std::filesystem;
using namespace pack_test;

namespace
{
constexpr const char* kUsage = "usage: samplepack DATA | --list | --stamp | --city-scene FILE";

std::string packFile(const std::string& data, const char* name)
{
	return data + "/" + sample_town::kPackFolder + "/" + name;
}
} // namespace

// Two fresh runs and the build's own pack have to agree file by file. Any dependence on the
// working folder, the environment, the time zone or the locale would show as a difference between
// the first two.
TEST(SamplePack, WritesTheSameBytesEveryRunAndListsAndStampsThem)
{
	TempDir a, b;
	ASSERT_EQ(runSamplePack({a.path()}).Exit, 0);
	// The second run from another folder, in an emptied environment with another time zone and locale.
	ASSERT_EQ(runCommand("cd / && env -i TZ=Pacific/Kiritimati LC_ALL=C " + quoted(SAMPLEPACK_PATH) + " " +
				  quoted(b.path()))
				  .Exit,
		0);
	const auto first = filesUnder(a.path());
	const auto second = filesUnder(b.path());
	ASSERT_FALSE(first.empty());
	// Compared inside EXPECT_TRUE, so a failure prints the message and not the contents of both
	// maps.
	EXPECT_TRUE(first == second) << "two runs wrote different files or bytes";
	// And the same as the pack the build wrote earlier.
	EXPECT_TRUE(first == filesUnder(samplePackDataDir())) << "the build's pack differs from a new one";

	const SRun stamp = runSamplePack({"--stamp"});
	ASSERT_EQ(stamp.Exit, 0) << stamp.Err;
	EXPECT_EQ(stamp.Out, a.read(std::string(sample_town::kPackFolder) + "/" + sample_town::kStampFile));
	EXPECT_EQ(stamp.Out, b.read(std::string(sample_town::kPackFolder) + "/" + sample_town::kStampFile));
	ASSERT_EQ(stamp.Out.size(), 17u);

	// --list names every file written, with its size, and no other.
	TempDir working;
	// Run from an empty folder, so that a file written under a relative path would be noticed.
	const SRun list = runCommand("cd " + quoted(working.path()) + " && " + quoted(SAMPLEPACK_PATH) + " --list");
	ASSERT_EQ(list.Exit, 0) << list.Err;
	EXPECT_TRUE(fs::is_empty(working.path())) << "--list wrote files";
	std::map<std::string, std::size_t> listed;
	for (const std::string& line : lines(list.Out))
	{
		// The widths in the format are one less than the buffers, which leaves room for the
		// terminating zero. A result of 3 means that name, size and part were all read; a name
		// with a space in it would break the match.
		char name[256] = {}, part[64] = {};
		std::size_t size = 0;
		ASSERT_EQ(std::sscanf(line.c_str(), "%255s %zu %63s", name, &size, part), 3) << line;
		// emplace keeps the first entry and returns false for a name already there, which is how a
		// duplicate line is caught.
		EXPECT_TRUE(listed.emplace(name, size).second) << name << " listed twice";
	}
	std::map<std::string, std::size_t> written;
	for (const auto& [name, bytes] : first)
		written[name] = bytes.size();
	EXPECT_EQ(listed, written);
}

// A movie already in the data folder is no reason to refuse: the run has to succeed, write the
// pack around it and leave its bytes alone.
TEST(SamplePack, KeepsTheDataFoldersOwnLogoMovie)
{
	TempDir data;
	ASSERT_TRUE(data.write(sample_town::kMovieFile, "the user's own movie"));
	const SRun run = runSamplePack({data.path()});
	ASSERT_EQ(run.Exit, 0) << run.Err;
	EXPECT_EQ(data.read(sample_town::kMovieFile), "the user's own movie");
	EXPECT_TRUE(fs::is_regular_file(packFile(data.path(), sample_town::kResourceTableFile)));
	EXPECT_FALSE(fs::exists(data.file("_packMac.writing")));
}

TEST(SamplePack, ReplacesWhatAnInterruptedRunLeft)
{
	TempDir data;
	// Stands in for a run that stopped before its temporary folder was finished.
	ASSERT_TRUE(data.write("_packMac.writing/Res.array", "half written"));
	const SRun run = runSamplePack({data.path()});
	ASSERT_EQ(run.Exit, 0) << run.Err;
	EXPECT_FALSE(fs::exists(data.file("_packMac.writing")));
	// The missing temporary folder alone would not prove a fresh write, since renaming the stale
	// one into place would remove it too. The planted text must not turn up in the pack either.
	EXPECT_NE(data.read(std::string(sample_town::kPackFolder) + "/" + sample_town::kResourceTableFile), "half written");
}

TEST(SamplePack, RefusesEveryFormOfAnExistingPackAndChangesNothing)
{
	struct SCase
	{
		const char* form;    // made under the test's root; DATA is root/data
		const char* named;   // what the refusal line names
	};
	// The third form lies beside the data folder, not in it, so the parent folder counts as well.
	// There the refusal has to name the file, while the first two name the folder.
	const SCase cases[] = {
		{"data/_packMac/Res.array", "data/_packMac"},
		{"data/_packMacScrambled/file000001.dat", "data/_packMacScrambled"},
		{"_packMacScrambled/file000000.dat", "_packMacScrambled/file000000.dat"},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.form);
		TempDir root;
		ASSERT_TRUE(root.write(c.form, "existing"));
		ASSERT_TRUE(root.write("data/ologo.m4v", "existing movie"));
		// The snapshot holds modification times as well as bytes, so even rewriting a file with
		// the same content would fail the comparison below.
		const auto before = snapshot(root.path());
		const SRun run = runSamplePack({root.file("data")});
		EXPECT_EQ(run.Exit, 1);
		ASSERT_EQ(lines(run.Err).size(), 1u) << run.Err;
		EXPECT_NE(run.Err.find(c.named), std::string::npos) << run.Err;
		EXPECT_TRUE(snapshot(root.path()) == before) << "a file changed, appeared or went";
	}
}

// Exit status 2 goes with a malformed command line and the usage text, 1 with a well-formed one
// whose target cannot be used. Either way stdout stays empty, stderr gets one line and the tree is
// left as it was, so the cases can share one root in any order.
TEST(SamplePack, BadCommandLinesAndFoldersFailWithOneLine)
{
	TempDir root;
	ASSERT_TRUE(root.write("a-file", "not a folder"));
	ASSERT_TRUE(root.makeDir("read-only"));
	ASSERT_EQ(chmod(root.path().c_str(), 0755), 0); // the unprivileged user reaches the folders
	// Readable and enterable, but not writable. Root would write here regardless of the mode,
	// which is why the cases using this folder set asUser.
	ASSERT_EQ(chmod(root.file("read-only").c_str(), 0555), 0);
	struct SCase
	{
		const char* name;
		std::vector<std::string> arguments;
		bool asUser;
		int exit;
		std::string line; // the start of the one line on stderr
	};
	const SCase cases[] = {
		{"no argument", {}, false, 2, kUsage},
		{"unknown option", {"--bogus"}, false, 2, kUsage},
		{"two data folders", {root.path(), root.path()}, false, 2, kUsage},
		{"a data folder with --list", {"--list", root.path()}, false, 2, kUsage},
		{"--list with --stamp", {"--list", "--stamp"}, false, 2, kUsage},
		{"--city-scene without a file", {"--city-scene"}, false, 2, kUsage},
		{"--city-scene with a data folder", {"--city-scene", root.file("city.bdae"), root.path()}, false, 2, kUsage},
		{"--city-scene into a read-only folder", {"--city-scene", root.file("read-only/city.bdae")}, true, 1,
			"samplepack: cannot write the city scene to " + root.file("read-only/city.bdae")},
		{"a file", {root.file("a-file")}, false, 1, "samplepack: " + root.file("a-file") + " is not a folder"},
		{"a missing folder", {root.file("missing")}, false, 1,
			"samplepack: " + root.file("missing") + " is not a folder"},
		{"a read-only folder", {root.file("read-only")}, true, 1,
			"samplepack: cannot write into " + root.file("read-only")},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		const auto before = snapshot(root.path());
		const SRun run = runSamplePack(c.arguments, c.asUser);
		EXPECT_EQ(run.Exit, c.exit);
		EXPECT_TRUE(run.Out.empty()) << run.Out;
		ASSERT_EQ(lines(run.Err).size(), 1u) << run.Err;
		// Only the start is compared, so the line may go on after the expected text. A line
		// shorter than that text fails too.
		EXPECT_EQ(run.Err.compare(0, c.line.size(), c.line), 0) << run.Err;
		EXPECT_TRUE(snapshot(root.path()) == before) << "a file changed, appeared or went";
	}
}

TEST(SamplePack, AWriteFailingMidwayLeavesNoPackAndNoTemporaryFolder)
{
	// The logo movie is written last, after every pack file: here it leads into a folder the user
	// cannot write, so the run fails with the whole pack already in its temporary folder.
	TempDir root;
	ASSERT_TRUE(root.makeDir("data/locked"));
	ASSERT_EQ(chmod(root.path().c_str(), 0755), 0);
	// Open to everyone, so that the unprivileged user can create the temporary folder here and the
	// run gets as far as the movie.
	ASSERT_EQ(chmod(root.file("data").c_str(), 0777), 0);
	ASSERT_EQ(chmod(root.file("data/locked").c_str(), 0555), 0);
	// A relative target is resolved from the folder holding the link, so this leads to
	// data/locked/ologo.m4v. Nothing exists there: writing through the link means creating a file
	// in the locked folder.
	fs::create_symlink("locked/ologo.m4v", root.file("data/ologo.m4v"));
	const SRun run = runSamplePack({root.file("data")}, true);
	EXPECT_EQ(run.Exit, 1);
	ASSERT_EQ(lines(run.Err).size(), 1u) << run.Err;
	EXPECT_NE(run.Err.find("ologo.m4v"), std::string::npos) << run.Err;
	EXPECT_FALSE(fs::exists(root.file("data/_packMac")));
	EXPECT_FALSE(fs::exists(root.file("data/_packMac.writing")));
	EXPECT_TRUE(fs::is_empty(root.file("data/locked")));
}
