/*
 * Lists real folders in a temporary data tree through DirHandle and checks the filter flags, the
 * entry details and the error codes. A listing starts with FindFirst and goes on with FindNext
 * until one returns false; the handle's fields describe the current entry in between.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <brix/DirHandle.h>
#include <brix/Fs.h>

#include "fixtures/DataTree.h"

// GCC 12 reports -Warray-bounds and -Wstringop-overflow inside the std::string concatenations
// inlined here once the source shares a unity batch (a copy past the string's own 32 bytes that
// cannot happen); silenced for this file only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif

namespace ios = brix::ios;
using brix::fs::DirHandle;

namespace
{

// Collects into a set because a folder's entries come in no fixed order; a trailing slash marks
// folders.
std::set<std::string> listAll(DirHandle& handle, const char* path, ios::openflag flags)
{
	std::set<std::string> names;
	for (bool more = handle.FindFirst(path, flags); more; more = handle.FindNext())
		names.insert(std::string(handle.name) + (handle.isDir ? "/" : ""));
	return names;
}

TEST(DirHandle, ListsFoldersAndFilesAsTheFilterSays)
{
	DataTree tree;
	brix::Fs roots;
	roots.SetDataDir(tree.data.c_str());
	tree.writeData("list/a.txt", "12345");
	tree.writeData("list/sub/b.txt", "");
	tree.writeData("list/" + std::string(40, 'n'), "");

	DirHandle handle;
	// The 40-character name comes back cut to its first 31 characters.
	const std::string longName = std::string(31, 'n');
	EXPECT_EQ((std::set<std::string>{"a.txt", longName, "sub/"}), listAll(handle, "list", ios::rootData | ios::listDirs | ios::listFiles));
	EXPECT_EQ((std::set<std::string>{"sub/"}), listAll(handle, "list", ios::rootData | ios::listDirs));
	EXPECT_EQ((std::set<std::string>{"a.txt", longName}), listAll(handle, "list", ios::rootData | ios::listFiles));
	// Running out of entries is not an error, so the code stays 0 after complete listings.
	EXPECT_EQ(0, handle.error);

	ASSERT_TRUE(handle.FindFirst("list", ios::rootData | ios::listFiles));
	// The wanted entry may come at any place, so the loop steps until it is current and fails if
	// the listing ends first.
	while (std::string(handle.name) != "a.txt")
		ASSERT_TRUE(handle.FindNext());
	EXPECT_EQ(5u, handle.size);
	EXPECT_EQ(tree.data + "list/a.txt", handle.fullPath);
}

TEST(DirHandle, ReportsAMissingFolderAndAnOverlongPath)
{
	DataTree tree;
	brix::Fs roots;
	roots.SetDataDir(tree.data.c_str());
	DirHandle handle;
	EXPECT_FALSE(handle.FindFirst("absent", ios::rootData | ios::listFiles));
	EXPECT_EQ(DirHandle::kErrorCannotOpen, handle.error);

	// A folder deep enough that folder + entry name passes 1024 characters.
	std::string deep;
	// Each round adds 101 characters, so the folder path ends between 899 and 999 and can itself
	// be opened. With a slash and the 200-character name it reaches at least 1100, past the limit.
	while (tree.data.size() + deep.size() < 900)
		deep += std::string(100, 'd') + "/";
	deep.pop_back();
	ASSERT_TRUE(tree.writeData(deep + "/" + std::string(200, 'f'), "x"));
	EXPECT_FALSE(handle.FindFirst(deep.c_str(), ios::rootData | ios::listFiles));
	EXPECT_EQ(DirHandle::kErrorPathTooLong, handle.error);
}

} // namespace

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif
