/*
 * Exercises FileStream and the file operations of Fs on real files in a temporary tree with data,
 * home and temp folders. A stream finds its file through the roots object that is alive, so the
 * roots are set before a stream is opened. Written files are read back from disk after the stream
 * has gone out of scope, which shows what was really stored. Some tests also change the working
 * directory or the alternate folders, both process-wide, and put them back at the end.
 */
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <brix/FileStream.h>
#include <brix/Fs.h>

#include "brix/app/ConsoleCapture.h"
#include "fixtures/DataTree.h"

namespace ios = brix::ios;
using brix::ios::openflag;

namespace
{

class FileStreamTest : public ::testing::Test
{
protected:
	// The home folder is the tree's Documents folder, which is why files written under the home
	// root are read back as Documents/...
	FileStreamTest()
	{
		roots.SetDataDir(tree.data.c_str());
		roots.SetHomeDir(tree.home.c_str());
		roots.SetTempDir(tree.temp.c_str());
	}

	// Reads the whole file from the start, wherever the position was. A failed or short read
	// shrinks the string, so missing bytes show up as a difference.
	std::string readAll(brix::FileStream& s)
	{
		std::string out(s.GetSize(), '\0');
		s.Seek(0, ios::beg);
		long got = s.Read(out.data(), out.size());
		out.resize(got > 0 ? size_t(got) : 0);
		return out;
	}

	DataTree tree;
	brix::Fs roots;
};

struct OpenCase
{
	const char* name;
	// As raw bits: 0x400 is the home root, 0x1 read, 0x2 write, 0x8 truncate and 0x10 create. So
	// 0x40A is home, write and truncate.
	unsigned flags;
	bool opened;
	const char* contentsAfter; // of the file that held "old contents"
};

TEST_F(FileStreamTest, OpenModesFollowTheFlags)
{
	const OpenCase cases[] = {
		{"read", 0x401, true, "old contents"},
		{"neither read nor write", 0x400, false, "old contents"},
		{"read with truncate is refused", 0x409, false, "old contents"},
		{"create and write keeps the contents", 0x412, true, "old contents"},
		{"write alone keeps the contents", 0x402, true, "old contents"},
		{"write with truncate empties", 0x40A, true, ""},
	};
	for (const OpenCase& c : cases)
	{
		// Written anew for each case, because the truncating one empties the file.
		tree.writeHome("f.bin", "old contents");
		{
			// The inner scope closes the stream before the contents are checked on disk.
			brix::FileStream s("f.bin", openflag(c.flags));
			EXPECT_EQ(c.opened, s.IsOpened()) << c.name;
		}
		EXPECT_EQ(c.contentsAfter, tree.dir.read("Documents/f.bin")) << c.name;
	}
}

TEST_F(FileStreamTest, CreateMakesAMissingFileAndWritesOverItsStart)
{
	{
		brix::FileStream s("new.bin", ios::rootHome | ios::create | ios::out);
		ASSERT_TRUE(s.IsOpened());
		EXPECT_EQ(5, s.Write("hello", 5));
		EXPECT_EQ(5u, s.GetSize());
	}
	{
		// Opening with create again neither empties the file nor moves to its end, so two bytes
		// replace the start of hello and the rest stays.
		brix::FileStream s("new.bin", ios::rootHome | ios::create | ios::out);
		EXPECT_EQ(2, s.Write("HE", 2));
	}
	EXPECT_EQ("HEllo", tree.dir.read("Documents/new.bin"));
}

TEST_F(FileStreamTest, ReadSeekAndPeekKeepThePositionInsideTheFile)
{
	tree.writeData("d.bin", "0123456789");
	brix::FileStream s("d.bin", ios::rootData | ios::in);
	ASSERT_TRUE(s.IsOpened());
	EXPECT_TRUE(s.CanRead());
	EXPECT_FALSE(s.CanWrite());
	EXPECT_EQ(10u, s.GetSize());

	char buffer[16] = {};
	EXPECT_EQ(4, s.Read(buffer, 4));
	EXPECT_EQ(4, s.Tell());
	// From 4 the relative seek goes to 6; the peek then reads the byte '6' and leaves the position
	// there.
	EXPECT_TRUE(s.Seek(2, ios::cur));
	EXPECT_EQ(2, s.Peek(buffer, 2));
	EXPECT_EQ('6', buffer[0]);
	EXPECT_EQ(6, s.Tell());
	// Three before the end of ten bytes is position 7, so a request for 16 yields just 3.
	EXPECT_TRUE(s.Seek(-3, ios::end));
	EXPECT_EQ(3, s.Read(buffer, 16)); // at most size − position
	EXPECT_EQ('7', buffer[0]);
	EXPECT_TRUE(s.Seek(50, ios::beg)); // capped at the size
	EXPECT_EQ(10, s.Tell());
	EXPECT_EQ(0, s.Read(buffer, 1));

	// Reads 3 bytes at offset 1 although the position is at the end; the explicit offset replaces
	// the position for this call.
	EXPECT_EQ(3, s.ReadWithOffset(buffer, 3, 1));
	EXPECT_EQ("123", std::string(buffer, 3));
	EXPECT_EQ(10, s.Tell()); // unmoved
	EXPECT_EQ(0, s.Write("x", 1)); // opened for reading only
}

TEST_F(FileStreamTest, AppendPositionStartsAtTheEnd)
{
	tree.writeHome("log.txt", "abc");
	{
		// Without the ate flag the write would start at position 0 and replace the first two
		// letters.
		brix::FileStream s("log.txt", ios::rootHome | ios::out | ios::ate);
		ASSERT_TRUE(s.IsOpened());
		EXPECT_EQ(3, s.Tell());
		s.Write("de", 2);
	}
	EXPECT_EQ("abcde", tree.dir.read("Documents/log.txt"));
}

TEST_F(FileStreamTest, MissingFileLeavesTheStreamClosed)
{
	brix::FileStream s("absent.bin", ios::rootData | ios::in);
	EXPECT_FALSE(s.IsOpened());
	char c;
	// A closed stream answers calls with 0 or false, so callers that skip the IsOpened check get
	// no data.
	EXPECT_EQ(0, s.Read(&c, 1));
	EXPECT_FALSE(s.Seek(0, ios::beg));
}

TEST_F(FileStreamTest, FoldersAndPipesAreRefusedWithoutWaiting)
{
	ASSERT_EQ(0, ::mkdir((tree.data + "folder.swf").c_str(), 0755));
	// A plain open of a pipe for reading blocks until a writer comes, so a stream that did not
	// refuse pipes would hang this test.
	ASSERT_EQ(0, ::mkfifo((tree.data + "pipe.swf").c_str(), 0644));
	for (const char* name : {"folder.swf", "pipe.swf"})
		for (unsigned flags : {unsigned(ios::in), unsigned(ios::in | ios::out), unsigned(ios::out | ios::create)})
		{
			brix::FileStream s(name, openflag(ios::rootData | flags));
			EXPECT_FALSE(s.IsOpened()) << name << " with flags " << flags;
			char c;
			EXPECT_EQ(0, s.Read(&c, 1)) << name;
		}
	ASSERT_TRUE(tree.writeData("plain.bin", "abc"));
	brix::FileStream plain("plain.bin", openflag(ios::rootData | ios::in));
	ASSERT_TRUE(plain.IsOpened());
	EXPECT_EQ("abc", readAll(plain)) << "an ordinary file still reads whole";
}

TEST_F(FileStreamTest, ReopeningClosesTheFirstFile)
{
	tree.writeData("a.bin", "A");
	tree.writeData("b.bin", "BB");
	brix::FileStream s("a.bin", ios::rootData | ios::in);
	ASSERT_TRUE(s.Open("b.bin", ios::rootData | ios::in));
	EXPECT_EQ("BB", readAll(s));
	openflag root;
	// GetPath gives the resolved path of the second file and stores the root it was found under in
	// its argument.
	EXPECT_EQ(tree.data + "b.bin", s.GetPath(root));
	EXPECT_EQ(unsigned(ios::rootData), unsigned(root));
}

TEST_F(FileStreamTest, AlternateDataFoldersAreTriedBeforeTheDataFolder)
{
	char previous[4096];
	ASSERT_NE(nullptr, getcwd(previous, sizeof(previous)));
	// The alternate folder is given as a relative name, so it only resolves from inside the tree.
	ASSERT_EQ(0, chdir(tree.dir.path().c_str()));
	tree.dir.write("x.bin", "data copy");
	tree.dir.write("alt/x.bin", "alternate copy");
	brix::fs::SetAlternateDataDir(0, "alt");

	roots.SetDataDir(".");
	brix::FileStream relative("x.bin", ios::rootData | ios::in);
	EXPECT_EQ("alternate copy", readAll(relative));

	// With an absolute data folder the alternate attempts name other, relative paths.
	tree.dir.write("bundle/x.bin", "bundle copy");
	roots.SetDataDir(tree.data.c_str());
	brix::FileStream absolute("x.bin", ios::rootData | ios::in);
	EXPECT_EQ("bundle copy", readAll(absolute));

	// The slot belongs to the process, not to this fixture, so it goes back to its default for the
	// tests that follow.
	brix::fs::SetAlternateDataDir(0, ".");
	ASSERT_EQ(0, chdir(previous));
}

TEST_F(FileStreamTest, CopyFileReportsFailure)
{
	tree.writeHome("src.bin", DataTree::pattern(3000));
	EXPECT_TRUE(roots.CopyFile("src.bin", "dst.bin", ios::rootHome));
	EXPECT_EQ(DataTree::pattern(3000), tree.dir.read("Documents/dst.bin"));

	EXPECT_FALSE(roots.CopyFile("absent.bin", "dst2.bin", ios::rootHome));
	// A source that cannot be opened must not leave an empty destination file behind.
	EXPECT_FALSE(tree.dir.exists("Documents/dst2.bin"));
	EXPECT_FALSE(roots.CopyFile("src.bin", "no/such/folder/dst.bin", ios::rootHome));
}

TEST_F(FileStreamTest, FailuresAreReportedOnTheConsole)
{
	struct FailureCase
	{
		const char* name;
		// Run inside the loop and not when the table is built, so the message falls within that
		// case's console capture.
		std::function<void()> fail;
		const char* line;
	};
	tree.writeHome("f.bin", "old contents");
	const FailureCase cases[] = {
		{"read with truncate", [] { brix::FileStream s("f.bin", openflag(0x409)); }, "FileStream: truncate without write refused"},
		{"copy of a missing file", [this] { roots.CopyFile("absent.bin", "dst.bin", ios::rootHome); }, "CopyFile: cannot open"},
		{"rename of a missing file", [this] { roots.RenameFile("absent.tmp", "b.sav", ios::rootHome); }, "RenameFile:"},
	};
	for (const FailureCase& c : cases)
	{
		// A new capture for each case keeps the output of one failure from satisfying the check of
		// the next.
		ConsoleCapture console;
		c.fail();
		EXPECT_TRUE(console.Contains(c.line)) << c.name << ": " << console.Text();
	}
}

TEST_F(FileStreamTest, RenameReplacesAndExistenceFollowsTheRoot)
{
	tree.writeHome("a.tmp", "new");
	tree.writeHome("a.sav", "old and longer");
	// The target is replaced as a whole: no tail of its longer old contents may remain after the
	// three new bytes.
	EXPECT_TRUE(roots.RenameFile("a.tmp", "a.sav", ios::rootHome));
	EXPECT_EQ("new", tree.dir.read("Documents/a.sav"));
	EXPECT_TRUE(roots.DoesFileExist("a.sav", ios::rootHome));
	EXPECT_FALSE(roots.DoesFileExist("a.tmp", ios::rootHome));
	EXPECT_FALSE(roots.RenameFile("a.tmp", "b.sav", ios::rootHome));

	tree.writeData("d.bin", "x");
	EXPECT_TRUE(brix::fs::DoesFileExist("d.bin"));
	EXPECT_TRUE(roots.MakeDir("sub", ios::rootHome));
	// Making a folder that already exists counts as a failure.
	EXPECT_FALSE(roots.MakeDir("sub", ios::rootHome));
}

} // namespace

namespace
{

TEST(FsOverrideDataPath, MakesTheFolderTheWorkingDirectory)
{
	DataTree tree;
	brix::Fs roots;
	char previous[4096];
	ASSERT_NE(nullptr, getcwd(previous, sizeof(previous)));
	tree.writeData("here.bin", "x");
	roots.IphoneOverrideDataPath(tree.data.c_str());
	// The override enters the folder and sets the data folder to ".", so data paths now depend on
	// the working directory. That is why the test saves the old one and returns to it.
	EXPECT_STREQ(".", roots.GetDataDir());
	EXPECT_TRUE(brix::fs::DoesFileExist("here.bin"));
	roots.IphoneOverrideDataPath(nullptr); // no change
	EXPECT_TRUE(brix::fs::DoesFileExist("here.bin"));
	ASSERT_EQ(0, chdir(previous));
}

TEST(FsOverrideDataPath, TheBundleFolderIsTheDataFolderUntilSetAndKeepsItsPlace)
{
	DataTree tree;
	brix::Fs roots;
	char previous[4096];
	ASSERT_NE(nullptr, getcwd(previous, sizeof(previous)));
	roots.SetDataDir("/bundle/");
	// No bundle folder has been set yet, so the getter falls back to the data folder.
	EXPECT_STREQ("/bundle/", roots.GetBundleDir());
	// Set explicitly before the override; the fallback would otherwise follow the data folder to
	// ".".
	roots.SetBundleDir("/bundle/");
	roots.IphoneOverrideDataPath(tree.data.c_str());
	EXPECT_STREQ(".", roots.GetDataDir());
	EXPECT_STREQ("/bundle/", roots.GetBundleDir()) << "entering the pack leaves the bundle's files where they are";
	ASSERT_EQ(0, chdir(previous));
}

} // namespace
