/*
 * Checks how paths are built and vetted: joining pieces, choosing a root by the open flags,
 * refusing paths that climb out, and the table of alternate data folders. Most tests run a table
 * of inputs against expected strings. The free functions in brix::fs depend on the one living Fs
 * object, which registers itself when made and unregisters when destroyed, so the scopes in these
 * tests matter.
 */
#include <string>

#include <gtest/gtest.h>

#include <brix/Fs.h>
#include <brix/Globals.h>

using brix::ios::openflag;
namespace ios = brix::ios;

namespace
{

struct JoinCase
{
	// How many pieces the join reads; the test passes three every time, so with 2 the last one is
	// ignored.
	unsigned long count;
	const char* a;
	const char* b;
	const char* c;
	const char* expected;
};

const JoinCase kJoinCases[] = {
	{2, "a/", "/b/", nullptr, "a/b"},        // one slash kept, final slash dropped
	{2, "a", "b", nullptr, "a/b"},           // slash added
	{2, "a/", "b", nullptr, "a/b"},
	{2, "a", "/b", nullptr, "a/b"},
	{2, "", "b", nullptr, "b"},              // empty pieces skipped
	{2, nullptr, "/abs/x", nullptr, "/abs/x"},
	{3, "root/", "", "c/", "root/c"},
	{3, "a/", "b/", nullptr, "a/b/"},        // the last piece is null: its slash rule does not apply
	{1, "dir/", nullptr, nullptr, "dir"},
};

TEST(VJoinPath, JoinsPiecesWithExactlyOneSlash)
{
	for (const JoinCase& c : kJoinCases)
	{
		char out[64];
		brix::VJoinPath(out, sizeof(out), c.count, c.a, c.b, c.c);
		EXPECT_STREQ(c.expected, out) << (c.a ? c.a : "null") << " + " << (c.b ? c.b : "null");
	}
}

TEST(VJoinPath, CutsAtTheOutputSize)
{
	// Six bytes hold five characters and the terminator, so abc/defgh is cut to abc/d.
	char out[6];
	brix::VJoinPath(out, sizeof(out), 2, "abc", "defgh");
	EXPECT_STREQ("abc/d", out);
}

struct RootCase
{
	unsigned flags;
	const char* path;
	const char* expected;
};

TEST(FsResolvePath, ChoosesTheRootByTheFlags)
{
	brix::Fs roots;
	roots.SetDataDir("/d/");
	roots.SetHomeDir("/h/");
	roots.SetTempDir("/t/");
	// No root bits and 0x800 both mean the data folder, 0x400 home, 0xC00 temp and 0x2000 the
	// backup folder below home. Lower bits such as the read bit in 0x801 do not affect the choice,
	// and the flags come back unchanged.
	const RootCase cases[] = {
		{0x0, "x.bin", "/d/x.bin"},
		{0x801, "./x.bin", "/d/./x.bin"},
		{0x400, "x.sav", "/h/x.sav"},
		{0xC00, "x", "/t/x"},
		{0x2000, "x", "/h/__data__/x"},
		{0x1000, "x", "x"},                  // no root
		{0x800, "C:/x", "C:/x"},             // drive letters pass unchanged
		{0x800, "/no/link", "/d/no/link"},   // no link is ever made
	};
	for (const RootCase& c : cases)
	{
		char out[256];
		openflag result = roots.ResolvePath(c.path, openflag(c.flags), out, sizeof(out));
		EXPECT_STREQ(c.expected, out) << std::hex << c.flags;
		EXPECT_EQ(c.flags, unsigned(result));
	}
	EXPECT_STREQ("/h/__data__", roots.GetBackupDir());
}

TEST(FsResolvePath, GoesThroughTheRootsObjectWhileOneLives)
{
	char out[64];
	{
		brix::Fs roots;
		roots.SetDataDir("data/");
		EXPECT_EQ(&roots, brix::fs::GetRoots());
		brix::fs::ResolvePath("a", ios::rootData, out, sizeof(out));
		EXPECT_STREQ("data/a", out);
	}
	EXPECT_EQ(nullptr, brix::fs::GetRoots());
	// With no roots object left the path comes out as it went in, without a folder in front.
	brix::fs::ResolvePath("a", ios::rootData, out, sizeof(out));
	EXPECT_STREQ("a", out);
}

TEST(FsResolvePath, ARootsObjectIsTheGlobalsRootsPointer)
{
	// Globals this test makes go with it: they register the main thread, which the thread tests
	// expect to find unregistered.
	const bool made = brix::gGlobals == nullptr;
	brix::Globals* globals = brix::CreateGlobals();
	// Making and destroying the local object overwrites this pointer and leaves it null, so the
	// earlier value is kept and put back for whoever set it.
	brix::Fs* before = globals->fs;
	{
		brix::Fs roots;
		EXPECT_EQ(&roots, globals->fs);
	}
	EXPECT_EQ(nullptr, globals->fs);
	globals->fs = before;
	if (made)
		brix::DestroyGlobals();
}

TEST(FsContainedPath, RefusesPathsThatLeaveTheirRoot)
{
	struct Case
	{
		const char* path;
		bool contained;
	};
	// What counts is the depth along the way, not the mere presence of dots: a/../b returns to the
	// root and stays in, while a/./../../b goes 1, 1, 0 and then below the root. Backslashes
	// separate folders too.
	const Case cases[] = {
		{"sfx/a.wav", true},
		{"./Res.array", true},
		{"a/../b", true},
		{"a/./../../b", false},
		{"../x", false},
		{"..", false},
		{"a\\..\\..\\x", false},
		{"/etc/passwd", false},
		{"C:/x", false},
		{"", true},
	};
	for (const Case& c : cases)
		EXPECT_EQ(c.contained, brix::fs::IsContainedPath(c.path)) << c.path;
	EXPECT_FALSE(brix::fs::IsContainedPath(nullptr));
}

TEST(FsAlternateDataDirs, AcceptOnlyShortFoldersInTheEightSlots)
{
	ASSERT_EQ(8u, brix::fs::GetAlternateDataDirCount());
	EXPECT_STREQ(".", brix::fs::GetAlternateDataDir(7));
	// The slots are 0 to 7, so index 8 yields null where an unused slot yields ".".
	EXPECT_EQ(nullptr, brix::fs::GetAlternateDataDir(8));

	brix::fs::SetAlternateDataDir(3, "../Documents");
	EXPECT_STREQ("../Documents", brix::fs::GetAlternateDataDir(3));
	brix::fs::SetAlternateDataDir(3, std::string(64, 'x').c_str()); // too long: unchanged
	EXPECT_STREQ("../Documents", brix::fs::GetAlternateDataDir(3));
	brix::fs::SetAlternateDataDir(8, "y"); // no such slot: nothing happens
	// The table outlives the test, so slot 3 returns to its default.
	brix::fs::SetAlternateDataDir(3, ".");
	EXPECT_STREQ(".", brix::fs::GetAlternateDataDir(3));
}

// Only the exact names for the folder itself and its parent are rejected; other names that begin
// with a dot are ordinary entries.
TEST(FsIsValidDir, RejectsOnlyTheDotEntries)
{
	EXPECT_FALSE(brix::IsValidDir("."));
	EXPECT_FALSE(brix::IsValidDir(".."));
	EXPECT_TRUE(brix::IsValidDir("..."));
	EXPECT_TRUE(brix::IsValidDir(".hidden"));
}

} // namespace
