// Test label: threads

#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "EngineFilesFixture.h"
#include "brix/FileStream.h"
#include "fixtures/LogCapture.h"
#include "fixtures/NameMapFixture.h"
#include "lumora/io/CBrixReadFile.h"
#include "lumora/io/CObfuscationRule.h"

using namespace lumora::io;

namespace
{

const unsigned char kKey = CObfuscationRule::DefaultKey;
// Each entry holds the name asked for, the name stored on disk and the plain contents. The two
// bytes of c.txt are fewer than the four that get scrambled, which covers a file that ends inside
// them.
const std::vector<NameMapFixture::SFile> kPack = {
	{"a.png", "x/0001", "PNG-like bytes"},
	{"sounds/b.wav", "x/0002", "RIFF"},
	{"c.txt", "x/0003", "ab"},
};

class NameMapTest : public EngineFilesTest
{
protected:
	// Writes the stored files with their map, then loads the map. The result is that of the
	// loading, and the writing is checked with EXPECT because ASSERT cannot be used in a function
	// that returns a value.
	bool loadPack(const std::vector<NameMapFixture::SFile>& files = kPack)
	{
		EXPECT_TRUE(NameMapFixture::writeFolder(Dir.path(), files, kKey));
		return FileSystem->addObfuscationFileMap("file000000.dat", kKey, "");
	}
};

TEST_F(NameMapTest, RequestedNamesOpenTheirStoredFilesUnscrambled)
{
	ASSERT_TRUE(loadPack());
	EXPECT_EQ(3u, CBrixFileSystem::getFileNameMapSize());
	for (const NameMapFixture::SFile& f : kPack)
		EXPECT_EQ(f.contents, readThrough(f.requested.c_str())) << f.requested;
	// This name is neither requested by the map nor stored on disk.
	EXPECT_EQ("<null>", readThrough("x/0004"));
}

TEST_F(NameMapTest, LeadingDotAndWorkingDirectoryAreCutBeforeTheLookUp)
{
	ASSERT_TRUE(loadPack());
	const struct
	{
		const char* workingDirectory;
		const char* name;
		bool mapped;
	} cases[] = {
		{"", "./a.png", true},
		{"", ".\\a.png", true},
		{"data", "data/a.png", true},
		{"data/", "data/a.png", true},
		{"data", "database.png", false},  // only a whole folder name is cut
		{"", "A.png", false},             // the map is case-sensitive
	};
	for (const auto& c : cases)
	{
		// The directory is shared by the process, so the static open() below sees the one set
		// through this instance.
		FileSystem->changeWorkingDirectoryTo(c.workingDirectory);
		// Starts as the opposite of what is expected, so the check fails if open() does not set
		// it.
		bool mapped = !c.mapped;
		brix::FileStream* stream = CBrixFileSystem::open(c.name, brix::ios::in | brix::ios::rootData, &mapped);
		EXPECT_EQ(c.mapped, mapped) << c.name;
		EXPECT_EQ(c.mapped, stream != nullptr) << c.name;
		// The stream belongs to the caller; deleting null is harmless for the names that do not
		// open.
		delete stream;
	}
}

// What counts is the position in the file, not the start of the read. Five bytes from 3 cross the
// border: the byte at 3 is unscrambled and those at 4 to 7 are taken as they are. A read from 4 is
// plain throughout.
TEST_F(NameMapTest, OnlyTheFirstFourFileBytesAreUnscrambled)
{
	ASSERT_TRUE(loadPack());
	const std::string plain = kPack[0].contents;
	const struct
	{
		int from;
		unsigned count;
	} cases[] = {{0, 14}, {2, 1}, {3, 5}, {4, 6}, {0, 2}};
	for (const auto& c : cases)
	{
		CBrixReadFile file("a.png");
		ASSERT_TRUE(file.isOpen());
		EXPECT_TRUE(file.isMapped());
		ASSERT_TRUE(file.seek(c.from));
		std::string got(c.count, '\0');
		ASSERT_EQ(int(c.count), file.read(got.data(), c.count));
		EXPECT_EQ(plain.substr(std::size_t(c.from), c.count), got) << c.from << "+" << c.count;
	}
}

// The clone is used after the original is gone, so it needs a stream of its own. It starts at
// position 1, and its three bytes all lie in the scrambled head, so wrong text would show that it
// had lost the mapping.
TEST_F(NameMapTest, ClonesReopenThroughTheMap)
{
	ASSERT_TRUE(loadPack());
	IReadFile* file = FileSystem->createAndOpenFile("a.png");
	ASSERT_NE(nullptr, file);
	file->seek(1);
	IReadFile* copy = file->clone();
	file->drop();
	ASSERT_NE(nullptr, copy);
	EXPECT_EQ(1, copy->getPos());
	char bytes[3] = {};
	ASSERT_EQ(3, copy->read(bytes, 3));
	EXPECT_EQ("NG-", std::string(bytes, 3));
	EXPECT_STREQ("a.png", copy->getFileName());
	copy->drop();
}

TEST_F(NameMapTest, ExistFileSeesMappedFiles)
{
	ASSERT_TRUE(loadPack());
	EXPECT_TRUE(FileSystem->existFile("a.png"));
	EXPECT_TRUE(FileSystem->existFile("./sounds/b.wav"));
	EXPECT_FALSE(FileSystem->existFile("missing.png"));
}

// The bytes land in the stored file just as they were written, and no file appears under the
// requested name.
TEST_F(NameMapTest, WritesGoThroughTheMapToo)
{
	ASSERT_TRUE(loadPack());
	IWriteFile* file = FileSystem->createAndWriteFile("c.txt");
	ASSERT_NE(nullptr, file);
	file->write("new", 3);
	file->drop();
	EXPECT_EQ("new", Dir.read("x/0003"));
	EXPECT_FALSE(Dir.exists("c.txt"));
}

TEST_F(NameMapTest, PrefixGoesBeforeEveryStoredName)
{
	ASSERT_TRUE(NameMapFixture::writeFolder(Dir.path(), kPack, kKey));
	// Two files now end in x/0003. Only the one under pre/ holds this text, so reading it shows
	// that the prefix was used.
	ASSERT_TRUE(Dir.write("pre/x/0003", NameMapFixture::scrambleContents("prefixed")));
	ASSERT_TRUE(FileSystem->addObfuscationFileMap("file000000.dat", kKey, "pre/"));
	EXPECT_EQ("prefixed", readThrough("c.txt"));
}

TEST_F(NameMapTest, LaterLinesReplaceEarlierOnesAndParsingStopsAtALineWithoutColon)
{
	// a.png is named twice and the later line wins. The file x/0001 is not written at all, so
	// keeping the earlier line would read "<null>". The line for c.txt comes after the one without
	// a colon and is not taken, which leaves one entry.
	std::string text = "x/0001:a.png\nx/0002:a.png\nno colon here\nx/0003:c.txt\n";
	// The marker has to close the text before scrambling, since a map that does not end in it once
	// unscrambled is refused.
	text += CObfuscationRule::EndMarker;
	CObfuscationRule::scrambleMap(reinterpret_cast<unsigned char*>(text.data()), text.size(), kKey);
	ASSERT_TRUE(Dir.write("file000000.dat", text));
	ASSERT_TRUE(Dir.write("x/0002", NameMapFixture::scrambleContents("second")));
	ASSERT_TRUE(FileSystem->addObfuscationFileMap("file000000.dat", kKey, ""));
	EXPECT_EQ(1u, CBrixFileSystem::getFileNameMapSize());
	EXPECT_EQ("second", readThrough("a.png"));
}

TEST_F(NameMapTest, DamagedOrUnsafeMapsAreRefusedAndLeaveTheMapAlone)
{
	const std::string good = NameMapFixture::buildMap(kPack, kKey);
	std::string flippedMarker = good;
	// One changed bit in the last byte is enough to spoil the marker.
	flippedMarker.back() = char(flippedMarker.back() ^ 1);
	const struct
	{
		const char* name;
		std::string bytes;
		unsigned char key;
		const char* logged;
	} cases[] = {
		{"flipped marker byte", flippedMarker, kKey, "end marker"},
		{"wrong key", good, (unsigned char)(kKey + 1), "end marker"},
		{"too short", "KSN", kKey, "end marker"},
		{"climbs out", NameMapFixture::buildMap({{"a.png", "../secret", ""}}, kKey), kKey, "leaves the data folder"},
		{"absolute", NameMapFixture::buildMap({{"a.png", "/etc/passwd", ""}}, kKey), kKey, "leaves the data folder"},
		{"inner climb", NameMapFixture::buildMap({{"a.png", "x/../../y", ""}}, kKey), kKey, "leaves the data folder"},
	};
	// The first three cases fail on the end marker: a wrong key unscrambles it to other bytes. The
	// others have a sound marker but a stored name that leaves the folder. "x/../../y" goes one
	// level down and two up, so it ends above the root although it does not start with "..".
	for (const auto& c : cases)
	{
		ASSERT_TRUE(Dir.write("bad.dat", c.bytes));
		LogCapture log;
		EXPECT_FALSE(FileSystem->addObfuscationFileMap("bad.dat", c.key, "")) << c.name;
		EXPECT_TRUE(log.contains(c.logged, lumora::ELL_ERROR)) << c.name << ": " << log.text();
		// No map was loaded before, so zero entries means that the refused one added none, not
		// even in part.
		EXPECT_EQ(0u, CBrixFileSystem::getFileNameMapSize()) << c.name;
	}
	EXPECT_FALSE(FileSystem->addObfuscationFileMap("missing.dat", kKey, ""));
}

// The pack tool sits beside the test programs in the build tree.
std::string packToolPath()
{
	char exe[PATH_MAX] = {};
	// readlink adds no terminator, so the returned length sets the end of the path.
	const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof(exe) - 1);
	if (length <= 0)
		return "";
	std::string path(exe, std::size_t(length));
	// Cuts the program's name and then its folder: "/build/tests/prog" becomes "/build", and the
	// tool is looked up under that.
	for (int up = 0; up < 2; ++up)
		path = path.substr(0, path.rfind('/'));
	return path + "/tools/packscramble";
}

TEST_F(NameMapTest, ThePackToolWritesAFolderTheEngineReads)
{
	const std::string tool = packToolPath();
	ASSERT_EQ(::access(tool.c_str(), X_OK), 0) << tool << " is not built (the test program depends on it)";
	ASSERT_TRUE(Dir.write("src/level/a.bin", "level data"));
	ASSERT_TRUE(Dir.write("src/b", "xy"));
	// The quotes keep a path with spaces together as one argument in the shell.
	const std::string command = "'" + tool + "' '" + Dir.file("src") + "' '" + Dir.file("pack") + "' > /dev/null";
	ASSERT_EQ(0, std::system(command.c_str()));
	EXPECT_TRUE(Dir.exists("pack/file000001.dat"));
	EXPECT_NE("xy", Dir.read("pack/file000001.dat"));
	// The map and the stored names are looked up from the data root, so the root moves to the
	// tool's output before the map is loaded.
	Roots.SetDataDir(Dir.file("pack").c_str());
	ASSERT_TRUE(FileSystem->addObfuscationFileMap("file000000.dat", kKey, ""));
	EXPECT_EQ("level data", readThrough("level/a.bin"));
	EXPECT_EQ("xy", readThrough("b"));
}

// Waits for one completion on the framework's read thread.
struct AsyncWait
{
	// Guards the fields below, which the read thread writes and the test thread waits for.
	std::mutex mutex;
	std::condition_variable done;
	bool finished = false;
	int count = 0;
	bool error = false;
	IReadFile* file = nullptr;

	// Static, as the read takes a plain function; the waiting object travels along as the user
	// pointer.
	static void complete(int count, bool error, IReadFile* file, void* user)
	{
		AsyncWait* wait = static_cast<AsyncWait*>(user);
		std::lock_guard<std::mutex> lock(wait->mutex);
		wait->count = count;
		wait->error = error;
		wait->file = file;
		wait->finished = true;
		// Notifying while the lock is still held keeps the waiter from returning, and destroying
		// this object, before the call is done.
		wait->done.notify_one();
	}
	//! True once the completion came; false after ten seconds without it.
	bool await()
	{
		std::unique_lock<std::mutex> lock(mutex);
		// The predicate covers a completion that came before the wait began, as well as wake-ups
		// without cause.
		return done.wait_for(lock, std::chrono::seconds(10), [this] { return finished; });
	}
};

TEST_F(NameMapTest, AsyncReadsDeliverTheSameBytesAsSyncReads)
{
	ASSERT_TRUE(loadPack());
	const struct
	{
		int offset;
		unsigned count;
	} cases[] = {{0, 14}, {2, 4}, {5, 3}};
	// The four bytes from 2 are half scrambled and half plain, so the asynchronous path has to
	// apply the same rule by file position as the synchronous one.
	for (const auto& c : cases)
	{
		CBrixReadFile file("a.png");
		std::string got(c.count, '\0');
		AsyncWait wait;
		ASSERT_TRUE(file.readAsync(got.data(), c.count, c.offset, AsyncWait::complete, &wait));
		ASSERT_TRUE(wait.await());
		EXPECT_EQ(int(c.count), wait.count);
		EXPECT_FALSE(wait.error);
		EXPECT_EQ(&file, wait.file);
		// The file must have stopped being pending by the time the callback signals, or this check
		// would race the read thread.
		EXPECT_FALSE(file.isPending());
		EXPECT_EQ(kPack[0].contents.substr(std::size_t(c.offset), c.count), got) << c.offset;
	}
}

TEST_F(NameMapTest, AsyncShortReadsAreFlagged)
{
	ASSERT_TRUE(Dir.write("plain.bin", "12345"));
	CBrixReadFile file("plain.bin");
	ASSERT_FALSE(file.isMapped());
	char bytes[16] = {};
	AsyncWait wait;
	// Only two bytes follow offset 3. Where a memory file delivers the part it has along with the
	// error, a disk file reports a negative count.
	ASSERT_TRUE(file.readAsync(bytes, 16, 3, AsyncWait::complete, &wait));
	ASSERT_TRUE(wait.await());
	// The read thread fails a request that reaches past the end as a whole.
	EXPECT_LT(wait.count, 0);
	EXPECT_TRUE(wait.error);
}

// Constructing a file on a missing name gives a closed object whose calls fail quietly, while
// createReadFile returns null instead of such an object.
TEST_F(NameMapTest, ClosedDiskFilesReadNothing)
{
	CBrixReadFile missing("missing.bin");
	char byte = 0;
	EXPECT_FALSE(missing.isOpen());
	EXPECT_EQ(0, missing.read(&byte, 1));
	EXPECT_FALSE(missing.seek(0));
	// A null user pointer will do, because a refused request does not call back.
	EXPECT_FALSE(missing.readAsync(&byte, 1, 0, AsyncWait::complete, nullptr));
	EXPECT_EQ(nullptr, missing.clone());
	EXPECT_EQ(nullptr, createReadFile("missing.bin"));
	CBrixReadFile empty("");
	EXPECT_FALSE(empty.isOpen());
}

} // namespace
