// Test label: threads

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "memory/TrackedAllocator.h"
#include "lumora/io/CLimitReadFile.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/CMemoryWriteFile.h"

using namespace lumora::io;

namespace
{
const char kTen[] = "0123456789";

// One read from the ten bytes: expected is the smaller of ask and what is left after seekTo.
// Asking for 5 from 8 gives 10 - 8 = 2.
struct ReadCase
{
	const char* name;
	int seekTo;
	unsigned ask;
	int expected;
};

TEST(MemoryReadFile, ReadsAreCutAtTheEnd)
{
	const ReadCase cases[] = {
		{"from the start", 0, 4, 4},
		{"past the end from 8", 8, 5, 2},
		{"at the end", 10, 5, 0},
		{"nothing asked", 3, 0, 0},
	};
	for (const ReadCase& c : cases)
	{
		// The last argument leaves the bytes with the caller. The cast only fits the parameter
		// type, as nothing here writes through the file.
		CMemoryReadFile file(const_cast<char*>(kTen), 10, "ten", false);
		ASSERT_TRUE(file.seek(c.seekTo)) << c.name;
		char buffer[16] = {};
		EXPECT_EQ(c.expected, file.read(buffer, c.ask)) << c.name;
		EXPECT_EQ(0, std::memcmp(buffer, kTen + c.seekTo, std::size_t(c.expected))) << c.name;
		// The position moves by the bytes delivered, not by those asked for: 8 + 2 = 10, not 13.
		EXPECT_EQ(c.seekTo + c.expected, file.getPos()) << c.name;
	}
}

// The end itself, 10, is a valid target, 11 is not, and a refused seek leaves the position alone.
// A relative seek out of range is refused too: 10 - 11 = -1 fails and is not cut to 0.
TEST(MemoryReadFile, SeekRefusesTargetsOutsideTheFile)
{
	CMemoryReadFile file(const_cast<char*>(kTen), 10, "ten", false);
	EXPECT_FALSE(file.seek(11));
	EXPECT_EQ(0, file.getPos());
	EXPECT_TRUE(file.seek(10));
	EXPECT_FALSE(file.seek(-11, true));
	EXPECT_TRUE(file.seek(-10, true));
	EXPECT_EQ(0, file.getPos());
}

TEST(MemoryReadFile, CloneSharesOwnedBytesUntilTheLastFileGoes)
{
	// The file is made the owner of these bytes and frees them itself, so they come from the
	// engine's allocator and not from plain new.
	char* bytes = static_cast<char*>(MemAlloc(10, "test", __LINE__, EMK_ARRAY));
	std::memcpy(bytes, kTen, 10);
	IReadFile* file = createMemoryReadFile(bytes, 10, "owned", true);
	file->seek(6);
	IReadFile* copy = file->clone();
	// The original goes before the copy reads, so the shared bytes have to outlive it.
	file->drop();
	char buffer[4] = {};
	ASSERT_EQ(4, copy->read(buffer, 4));
	// The clone took over position 6, hence the last four bytes.
	EXPECT_EQ(0, std::memcmp(buffer, "6789", 4));
	EXPECT_STREQ("owned", copy->getFileName());
	int pos = -1;
	// The same address shows that the bytes are shared and not copied. The position reported is 6
	// + 4 = 10.
	EXPECT_EQ(bytes, copy->getAddress(&pos));
	EXPECT_EQ(10, pos);
	EXPECT_TRUE(copy->isInMemory());
	copy->drop();  // frees the bytes; the sanitizer build reports a leak or a double free otherwise
}

TEST(MemoryReadFile, NullMemoryGivesNoFile) { EXPECT_EQ(nullptr, createMemoryReadFile(nullptr, 4, "x", false)); }

// The count starts at -99, which no read here delivers, so an untouched record shows that the
// callback did not run.
struct AsyncResult
{
	int count = -99;
	bool error = false;
	IReadFile* file = nullptr;
};

void recordAsync(int count, bool error, IReadFile* file, void* user)
{
	AsyncResult* result = static_cast<AsyncResult*>(user);
	result->count = count;
	result->error = error;
	result->file = file;
}

// The callback has run by the time readAsync returns, so the results can be checked without
// waiting.
TEST(MemoryReadFile, AsyncReadCompletesBeforeReturningAndFlagsShortReads)
{
	CMemoryReadFile file(const_cast<char*>(kTen), 10, "ten", false);
	char buffer[8] = {};
	AsyncResult full;
	EXPECT_TRUE(file.readAsync(buffer, 3, 2, recordAsync, &full));
	EXPECT_EQ(3, full.count);
	EXPECT_FALSE(full.error);
	EXPECT_EQ(&file, full.file);
	EXPECT_EQ(0, std::memcmp(buffer, "234", 3));

	AsyncResult shortRead;
	// Only 10 - 7 = 3 of the 8 bytes exist. The request is still accepted, and the shortfall
	// reaches the callback as an error.
	EXPECT_TRUE(file.readAsync(buffer, 8, 7, recordAsync, &shortRead));
	EXPECT_EQ(3, shortRead.count);
	EXPECT_TRUE(shortRead.error);

	AsyncResult outside;
	// An offset beyond the end is refused outright, and no callback follows.
	EXPECT_FALSE(file.readAsync(buffer, 1, 11, recordAsync, &outside));
	EXPECT_EQ(-99, outside.count);
}

// A window of 100 bytes from offset 50 of a 300-byte file.
class LimitReadFileTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Each byte holds the low eight bits of its offset, so a value read tells where it came
		// from.
		for (int i = 0; i < 300; ++i)
			Bytes[i] = char(i & 0xFF);
		Base = new CMemoryReadFile(Bytes, 300, "base", false);
		// The window starts at the position the base file has when the window is made.
		Base->seek(50);
		Window = new CLimitReadFile(Base, 100, "window");
	}
	void TearDown() override
	{
		Window->drop();
		Base->drop();
	}

	char Bytes[300];
	CMemoryReadFile* Base = nullptr;
	CLimitReadFile* Window = nullptr;
};

// Window offsets 0 to 99 are base offsets 50 to 149, which are the values expected here. Absolute
// seeks outside 0 to 100 are refused.
TEST_F(LimitReadFileTest, StaysInsideItsBounds)
{
	EXPECT_EQ(0, Window->getPos());
	EXPECT_EQ(100, Window->getSize());
	char buffer[200];
	EXPECT_EQ(100, Window->read(buffer, 200));
	EXPECT_EQ(50, (unsigned char)buffer[0]);
	EXPECT_EQ(149, (unsigned char)buffer[99]);
	EXPECT_EQ(0, Window->read(buffer, 1));
	EXPECT_FALSE(Window->seek(120));
	EXPECT_FALSE(Window->seek(-1));
	EXPECT_TRUE(Window->seek(100));
	EXPECT_EQ(100, Window->getPos());
}

// Unlike absolute seeks, relative ones succeed and stop at the bound: 40 + 500 ends at 100, and
// 100 - 500 at 0.
TEST_F(LimitReadFileTest, RelativeSeeksAreCutAtTheBounds)
{
	EXPECT_TRUE(Window->seek(40, true));
	EXPECT_EQ(40, Window->getPos());
	EXPECT_TRUE(Window->seek(500, true));
	EXPECT_EQ(100, Window->getPos());
	EXPECT_TRUE(Window->seek(-500, true));
	EXPECT_EQ(0, Window->getPos());
}

TEST_F(LimitReadFileTest, HasItsOwnPositionAndCopiesWithIt)
{
	// Moving the file the window was made from does not move the window.
	Base->seek(0);
	// Window position 10 is base offset 60. The window and its copy each read that byte, so
	// neither read moves the other.
	Window->seek(10);
	IReadFile* copy = Window->clone();
	char a = 0;
	char b = 0;
	ASSERT_EQ(1, Window->read(&a, 1));
	ASSERT_EQ(1, copy->read(&b, 1));
	EXPECT_EQ(60, (unsigned char)a);
	EXPECT_EQ(60, (unsigned char)b);
	EXPECT_STREQ("window", copy->getFileName());
	EXPECT_STREQ("base/window", copy->getFullPath());
	copy->drop();
}

TEST_F(LimitReadFileTest, AsyncReadsAreRelativeToTheWindow)
{
	char buffer[200] = {};
	AsyncResult result;
	// From 90 only 10 of the 200 bytes lie inside the window, and the first is base offset 50 + 90
	// = 140. An offset at the window's end, 100, is refused.
	EXPECT_TRUE(Window->readAsync(buffer, 200, 90, recordAsync, &result));
	EXPECT_EQ(10, result.count);
	EXPECT_EQ(140, (unsigned char)buffer[0]);
	EXPECT_FALSE(Window->readAsync(buffer, 1, 100, recordAsync, &result));
}

// Three bytes written to an empty buffer reserve six. Seeking 2 on from 3 gives position 5, and
// the size grows to 6 so that it takes in the byte at that position; the new bytes are zero.
TEST(MemoryWriteFile, GrowsWithRoomToSpareAndZeroFillsSeeks)
{
	CMemoryWriteFile file(0);
	EXPECT_EQ(3, file.write("abc", 3));
	EXPECT_EQ(3u, file.getBufferSize());
	EXPECT_EQ(6u, file.getCapacity());
	EXPECT_TRUE(file.seek(2, true));
	ASSERT_EQ(6u, file.getBufferSize());
	EXPECT_EQ(std::string("abc\0\0\0", 6), std::string(reinterpret_cast<const char*>(file.getBuffer()), 6));
	EXPECT_EQ(5, file.getPos());
	EXPECT_STREQ("<memory>", file.getFileName());
}

// Seeking back by 20 from 5 stops at 0 and still succeeds. Writing in the middle replaces one byte
// and keeps the rest, so the size stays 5.
TEST(MemoryWriteFile, SeeksNeverGoBelowZeroAndAbsoluteSeeksMove)
{
	CMemoryWriteFile file(16);
	file.write("hello", 5);
	EXPECT_TRUE(file.seek(-20, true));
	EXPECT_EQ(0, file.getPos());
	EXPECT_TRUE(file.seek(1, false));
	file.write("E", 1);
	EXPECT_EQ(std::string("hEllo"), std::string(reinterpret_cast<const char*>(file.getBuffer()), file.getBufferSize()));
}

} // namespace
