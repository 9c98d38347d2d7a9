/*
 * Checks file streams over a temporary tree with data, home and temp folders. A .sav or
 * .preferences name is looked up in the folder its mode picks, while the other paths tested,
 * written with ./, are read from the data folder and refuse writes. Writing a save goes to a .tmp
 * file beside it, which takes the save's place only when the stream closes without a failed write.
 * Whole-file loading and exact reads are checked on the same tree.
 */
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include <brix/Fs.h>

#include "IO/DataStream/EndianStream.h"
#include "IO/DataStream/FileBufferStream.h"
#include "IO/DataStream/FileStream.h"
#include "fixtures/DataTree.h"
#include "fixtures/LogCapture.h"

namespace
{

class GameFileStreamTest : public ::testing::Test
{
protected:
	GameFileStreamTest()
	{
		roots.SetDataDir(tree.data.c_str());
		roots.SetHomeDir(tree.home.c_str());
		roots.SetTempDir(tree.temp.c_str());
	}

	static std::string readAll(FileStream& s)
	{
		std::string out(size_t(s.GetSize()), '\0');
		int got = s.Read(out.data(), int(out.size()));
		out.resize(size_t(got));
		return out;
	}

	// True only when the stream opened and Close returned 0, the point at which the new save has
	// replaced the old one.
	bool writeSave(const char* name, int mode, const std::string& bytes)
	{
		FileStream s(name, mode);
		if (!s.IsOpen())
			return false;
		s.Write(bytes.data(), int(bytes.size()));
		return s.Close() == 0;
	}

	DataTree tree;
	brix::Fs roots;
};

TEST_F(GameFileStreamTest, SaveFilesComeFromTheFolderTheModeNames)
{
	tree.writeHome("Kestrane2.sav", "home save");
	tree.writeData("Kestrane2.sav", "data save");
	tree.writeHome("Kestrane2.preferences", "prefs");

	FileStream home("Kestrane2.sav", 129);
	EXPECT_EQ("home save", readAll(home));
	FileStream data("Kestrane2.sav", 1);
	EXPECT_EQ("data save", readAll(data));
	FileStream prefs("Kestrane2.preferences", 129);
	EXPECT_EQ("prefs", readAll(prefs));
}

TEST_F(GameFileStreamTest, OtherPathsReadTheDataFolderWhateverTheMode)
{
	tree.writeData("Res.array", "table");
	tree.writeHome("Res.array", "not this one");
	for (int mode : {1, 129, 160, 178})
	{
		FileStream s("./Res.array", mode);
		ASSERT_TRUE(s.IsOpen()) << mode;
		EXPECT_EQ("table", readAll(s)) << mode;
		EXPECT_EQ(0, s.Write("x", 1)) << mode; // engine files are read-only
	}
	FileStream missing("./absent.array", 1);
	EXPECT_FALSE(missing.IsOpen());
}

TEST_F(GameFileStreamTest, SeekHonoursTheOriginForBothKinds)
{
	tree.writeData("d.bin", "0123456789");
	tree.writeHome("d.sav", "0123456789");
	for (FileStream* s : {new FileStream("./d.bin", 1), new FileStream("d.sav", 129)})
	{
		ASSERT_TRUE(s->IsOpen());
		EndianStream in(*s, 0);
		// Seek returns 1 on success here, not a position. From 2, skipping 3 gives 5; one back
		// from the end of 10 bytes gives 9.
		EXPECT_EQ(1, s->Seek(2, 0));
		in.Skip(3);
		EXPECT_EQ(5, s->Tell());
		EXPECT_EQ(1, s->Seek(-1, 2));
		EXPECT_EQ(9, s->Tell());
		EXPECT_EQ('9', in.ReadInt8());
		delete s;
	}
}

TEST_F(GameFileStreamTest, ARewrittenSaveHasNoStaleTail)
{
	for (int mode : {160, 178})
	{
		ASSERT_TRUE(writeSave("Kestrane2.sav", mode, "a long first save with many bytes")) << mode;
		// The second save is shorter, so overwriting in place would leave the end of the first one
		// behind it.
		ASSERT_TRUE(writeSave("Kestrane2.sav", mode, "short")) << mode;
		EXPECT_EQ("short", tree.dir.read("Documents/Kestrane2.sav")) << mode;
		EXPECT_FALSE(tree.dir.exists("Documents/Kestrane2.sav.tmp")) << mode;
	}
}

TEST_F(GameFileStreamTest, AnUnfinishedSaveLeavesThePreviousOneWhole)
{
	tree.writeHome("Kestrane2.sav", "previous save");
	{
		// No explicit Close: the destructor closes the stream at the end of the block, and that is
		// when the save is replaced.
		FileStream s("Kestrane2.sav", 160);
		s.Write("half", 4);
		// Nothing is replaced until the stream closes.
		EXPECT_EQ("previous save", tree.dir.read("Documents/Kestrane2.sav"));
	}
	EXPECT_EQ("half", tree.dir.read("Documents/Kestrane2.sav"));
}

TEST_F(GameFileStreamTest, AFailedWriteIsReportedAndKeepsThePreviousSave)
{
	LogCapture log;
	tree.writeHome("Kestrane2.sav", "previous save");
	// A full disk: the temporary file is the kernel's always-full device.
	ASSERT_EQ(0, symlink("/dev/full", tree.dir.file("Documents/Kestrane2.sav.tmp").c_str()));
	FileStream s("Kestrane2.sav", 160);
	ASSERT_TRUE(s.IsOpen());
	EXPECT_LT(s.Write("new save", 8), 8);
	EXPECT_TRUE(s.HasWriteFailed());
	// Close reports the earlier failure, removes the temporary file and leaves the old save alone.
	EXPECT_EQ(-1, s.Close());
	EXPECT_EQ("previous save", tree.dir.read("Documents/Kestrane2.sav"));
	EXPECT_FALSE(tree.dir.exists("Documents/Kestrane2.sav.tmp"));
	EXPECT_TRUE(log.contains("Kestrane2.sav"));

	// A save whose folder is gone cannot even be opened.
	roots.SetHomeDir(tree.dir.file("missing/").c_str());
	FileStream nowhere("Kestrane2.sav", 160);
	EXPECT_FALSE(nowhere.IsOpen());
	EXPECT_EQ(0, nowhere.Write("x", 1));

	// A name whose temporary name would not fit is refused, not cut into another file's name.
	// Appended in a statement of its own: GCC 12 misreads the one-expression concatenation as out of bounds.
	std::string longName(brix::Fs::kPathSize - 6, 'a');
	// The name alone is now kPathSize - 2 characters and would be kPathSize + 2 with .tmp, even
	// before a folder is put in front.
	longName += ".sav";
	FileStream tooLong(longName.c_str(), 160);
	EXPECT_FALSE(tooLong.IsOpen());
	EXPECT_TRUE(log.contains("path too long"));
}

TEST_F(GameFileStreamTest, LoadWholeFileAnswersNullForMissingOrEmptyFiles)
{
	tree.writeData("whole.bin", DataTree::pattern(3000));
	tree.writeData("empty.bin", "");
	int size = -1;
	void* block = FileStream::LoadWholeFile("./whole.bin", &size);
	ASSERT_NE(nullptr, block);
	EXPECT_EQ(3000, size);
	EXPECT_EQ(DataTree::pattern(3000), std::string(static_cast<char*>(block), 3000));
	FileStream::FreeFileBuffer(block);

	for (const char* name : {"./absent.bin", "./empty.bin"})
	{
		// Set back to -1 so that the 0 expected below must have been written by the call.
		size = -1;
		EXPECT_EQ(nullptr, FileStream::LoadWholeFile(name, &size)) << name;
		EXPECT_EQ(0, size) << name;
		FileBufferStream empty(name, 1);
		EXPECT_TRUE(empty.IsOwned()) << name;
		EXPECT_EQ(0, empty.GetLength()) << name;
	}

	FileBufferStream whole("./whole.bin", 1);
	// A loaded file counts as a buffer handed to the stream, like a caller's; only the empty
	// fallback above is the stream's own.
	EXPECT_FALSE(whole.IsOwned());
	EXPECT_EQ(3000, whole.GetLength());
}

TEST_F(GameFileStreamTest, ReadExactAnswersWhetherEveryByteCame)
{
	tree.writeData("e.bin", "abcdef");
	struct Case
	{
		std::int64_t count;
		bool exact;
	};
	// The file holds 6 bytes, so 6 is the last count that succeeds. 2^33 cut to 32 bits would be
	// 0, so that row shows whether the full 64-bit count is honoured.
	const Case cases[] = {{4, true}, {6, true}, {7, false}, {-1, false}, {std::int64_t(1) << 33, false}};
	for (const Case& c : cases)
	{
		FileBufferStream s("./e.bin", 1);
		char buffer[8];
		EXPECT_EQ(c.exact, readExact(s, buffer, c.count)) << c.count;
	}
}

} // namespace
