// Memory and file stream cursors: positions, seeks and ends, and the memory stream's ownership.
#include <gtest/gtest.h>

#include "fixtures/TempDir.h"
#include "aurix/decoder/AurixFactories.h"
#include "aurix/stream/StreamCFile.h"
#include "aurix/stream/StreamMemoryBuffer.h"

using namespace aurix;

namespace
{

// Each byte is the digit of its own offset, so a byte that was read shows where the cursor stood.
const std::string kBytes = "0123456789"; // 10 bytes

// One seek and its outcome. Whence 2 counts backwards from the last byte: offset 0 gives 9 and
// offset 9 gives 0, so offset 10 fails. An absolute seek may reach 10, just past the data.
struct SeekCase
{
	int offset, whence, result, position; // position -2: unchanged (memory) or unknown (file)
};

// Applied in order on one cursor of each kind.
const SeekCase kSeeks[] = {
	{4, 0, 0, 4}, {3, 1, 0, 7}, {0, 2, 0, 9}, {9, 2, 0, 0}, {10, 0, 0, 10}, {-10, 1, 0, 0},
	{11, 0, -1, -2}, {0, 0, 0, 0}, {-1, 0, -1, -2}, {0, 0, 0, 0}, {10, 2, -1, -2},
};

void checkSeeks(StreamCursorInterface* cursor, bool file)
{
	// Holds the position of the last seek that succeeded; rows with -2 leave it alone.
	std::int32_t expected = 0;
	for (const SeekCase& s : kSeeks)
	{
		SCOPED_TRACE(testing::Message() << s.offset << "/" << s.whence);
		EXPECT_EQ(cursor->Seek(s.offset, s.whence), s.result);
		if (s.position != -2)
			expected = s.position;
		// A failed seek leaves a memory cursor where it was; a file cursor fetches its position again.
		EXPECT_EQ(cursor->Tell(), expected);
	}
}

} // namespace

TEST(StreamCursors, SeekAndEndAgreeForMemoryAndFileCursors)
{
	TempDir dir;
	ASSERT_TRUE(dir.write("ten.bin", kBytes));
	StreamInterface* streams[] = {
		CreateStream(EST_FILE, dir.file("ten.bin").c_str()),
		new StreamMemoryBuffer(nullptr),
	};
	MemoryStreamDesc desc{kBytes.data(), 10, false};
	// The empty stream only filled the slot until the descriptor existed, so it is deleted before
	// the real one takes its place.
	delete streams[1];
	streams[1] = CreateStream(EST_MEMORY, &desc);
	for (StreamInterface* stream : streams)
	{
		const bool file = stream->IsFileStream();
		SCOPED_TRACE(file ? "file" : "memory");
		EXPECT_EQ(stream->GetSize(), 10);
		StreamCursorInterface* cursor = stream->CreateCursor();
		ASSERT_NE(cursor, nullptr);
		EXPECT_EQ(cursor->SupportsPointer(), file ? 0 : 1);
		checkSeeks(cursor, file);

		ASSERT_EQ(cursor->Seek(0, 2), 0); // the last byte
		// Standing on the last byte is not the end yet; the cursor is at its end once that byte
		// has been read.
		EXPECT_FALSE(cursor->IsEnd());
		char c = 0;
		EXPECT_EQ(cursor->Read(&c, 4), 1);
		EXPECT_EQ(c, '9');
		EXPECT_TRUE(cursor->IsEnd());
		EXPECT_EQ(cursor->Read(&c, 1), 0);
		EXPECT_EQ(cursor->Read(nullptr, 1), 0);
		ASSERT_EQ(cursor->Seek(7, 0), 0);
		char buffer[8] = {};
		// The pointer goes in and out. A file cursor copies into the buffer it is given, while a
		// memory cursor redirects the pointer to its own data and copies nothing.
		void* pointer = buffer;
		EXPECT_EQ(cursor->ReadPointer(&pointer, 8), 3); // fewer than asked near the end
		EXPECT_EQ(std::string(static_cast<char*>(pointer), 3), "789");
		EXPECT_EQ(pointer == buffer, file);
		stream->DestroyCursor(cursor);
		stream->DestroyCursor(nullptr);
		delete stream;
	}
}

TEST(StreamCursors, FileCursorCanCloseAndOpenAgain)
{
	TempDir dir;
	ASSERT_TRUE(dir.write("ten.bin", kBytes));
	StreamCFile stream(dir.file("ten.bin").c_str());
	StreamCursorInterface* cursor = stream.CreateCursor();
	ASSERT_NE(cursor, nullptr);
	cursor->Seek(5, 0);
	cursor->Close();
	// A closed cursor has no position, counts as ended and refuses seeks and reads.
	EXPECT_EQ(cursor->Tell(), -1);
	EXPECT_TRUE(cursor->IsEnd());
	EXPECT_EQ(cursor->Seek(0, 0), -1);
	char c;
	EXPECT_EQ(cursor->Read(&c, 1), 0);
	EXPECT_NE(cursor->Open(), nullptr);
	// Opening again starts at the beginning, not at the 5 where the cursor was closed.
	EXPECT_EQ(cursor->Tell(), 0);
	EXPECT_EQ(cursor->Read(&c, 1), 1);
	EXPECT_EQ(c, '0');
	stream.DestroyCursor(cursor);
}

TEST(StreamCursors, EmptyOrMissingFileHasNoCursor)
{
	TempDir dir;
	ASSERT_TRUE(dir.write("empty.bin", ""));
	for (const std::string& path : {std::string(), dir.file("missing.wav"), dir.file("empty.bin")})
	{
		SCOPED_TRACE(path);
		StreamCFile stream(path.c_str());
		EXPECT_EQ(stream.GetSize(), 0);
		EXPECT_EQ(stream.CreateCursor(), nullptr);
	}
	StreamCFile none(nullptr);
	EXPECT_EQ(none.CreateCursor(), nullptr);
	// An unknown stream type gives null as well.
	EXPECT_EQ(CreateStream(7, nullptr), nullptr);
}

TEST(StreamCursors, MemoryStreamCopiesOnlyWhenAsked)
{
	std::string bytes = "abcdef";
	MemoryStreamDesc inPlace{bytes.data(), 6, false};
	MemoryStreamDesc copied{bytes.data(), 6, true};
	StreamMemoryBuffer shared(&inPlace), own(&copied);
	EXPECT_FALSE(shared.OwnsData());
	EXPECT_EQ(shared.GetData(), (const void*)bytes.data());
	EXPECT_TRUE(own.OwnsData());
	// The source changes after both streams were made: the one in place sees the new byte, the
	// copy keeps the old one.
	bytes[0] = 'X';
	char a = 0, b = 0;
	StreamCursorInterface* ca = shared.CreateCursor();
	StreamCursorInterface* cb = own.CreateCursor();
	ca->Read(&a, 1);
	cb->Read(&b, 1);
	EXPECT_EQ(a, 'X');
	EXPECT_EQ(b, 'a');
	shared.DestroyCursor(ca);
	own.DestroyCursor(cb);

	// Unlike an empty file, an empty memory stream does give a cursor, one that is at its end from
	// the start.
	StreamMemoryBuffer empty(nullptr);
	EXPECT_EQ(empty.GetSize(), 0);
	StreamCursorInterface* cursor = empty.CreateCursor();
	EXPECT_TRUE(cursor->IsEnd());
	EXPECT_EQ(cursor->Read(&a, 1), 0);
	empty.DestroyCursor(cursor);
}
