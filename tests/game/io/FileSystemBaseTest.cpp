/*
 * Checks the file system that hands out file objects and registers itself as the current instance
 * while it exists. Opening a missing file still yields an object, so callers must ask IsOpen or
 * notice that reads come up short.
 */
#include <string>

#include <gtest/gtest.h>

#include <brix/Fs.h>

#include "IO/FileSystem/FileSystemBase.h"
#include "fixtures/DataTree.h"

namespace
{

TEST(FileSystemBase, OpensFilesThatReadExactly)
{
	DataTree tree;
	brix::Fs roots;
	roots.SetDataDir(tree.data.c_str());
	tree.writeData("Props.pyarray", std::string("\x02\x00\x00\x00xyz", 7));

	FileSystemBase fs;
	EXPECT_EQ(&fs, FileSystemBase::GetInstance());
	EXPECT_STREQ("", fs.GetDataPath());
	FileSystemBase::File* file = fs.Open("./Props.pyarray");
	ASSERT_NE(nullptr, file);
	EXPECT_TRUE(file->IsOpen());
	EXPECT_EQ(7, file->GetSize());
	EXPECT_TRUE(file->CanRead());
	EXPECT_FALSE(file->CanWrite());

	// Read straight into an integer, the bytes 02 00 00 00 give 2 on a little-endian machine.
	std::int32_t count = 0;
	EXPECT_TRUE(readExact(*file, &count, 4));
	EXPECT_EQ(2, count);
	EXPECT_EQ(4, file->Tell());
	char text[4] = {};
	EXPECT_FALSE(readExact(*file, text, 4)); // three bytes left
	file->Seek(1);
	EXPECT_EQ(1, file->Tell());
	EXPECT_EQ(0, file->Write("x", 1));

	// Closing also sets the caller's pointer to null, and closing a null pointer again just
	// returns 0.
	EXPECT_EQ(0, fs.Close(file));
	EXPECT_EQ(nullptr, file);
	EXPECT_EQ(0, fs.Close(file)); // already null
}

TEST(FileSystemBase, AMissingFileStillGivesAFileThatReadsNothing)
{
	DataTree tree;
	brix::Fs roots;
	roots.SetDataDir(tree.data.c_str());
	{
		FileSystemBase fs;
		FileSystemBase::File* file = fs.Open("./MetroPath.pyarray");
		ASSERT_NE(nullptr, file);
		EXPECT_FALSE(file->IsOpen());
		std::int32_t value = 0;
		EXPECT_FALSE(readExact(*file, &value, 4));
		EXPECT_EQ(0, file->GetSize());
		fs.Close(file);
	}
	EXPECT_EQ(nullptr, FileSystemBase::GetInstance());
}

} // namespace
