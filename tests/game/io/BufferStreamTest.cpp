/*
 * Checks a memory stream that either owns its bytes, starting in a small inline buffer and moving
 * to a larger one as writes demand, or works on a caller's buffer of fixed size. Opening with a
 * null buffer selects the first kind, a real pointer the second. Tests write or hand over known
 * bytes, then compare length, capacity, position and contents.
 */
#include <string>

#include <gtest/gtest.h>

#include "IO/DataStream/BufferStream.h"
#include "fixtures/DataTree.h"
#include "fixtures/LogCapture.h"

namespace
{

TEST(BufferStream, StaysInlineUpTo1024BytesThenGrowsToTwiceTheNeed)
{
	const std::string bytes = DataTree::pattern(1500);
	struct Case
	{
		int written;
		int capacity;
		bool inlineBuffer;
	};
	// 1024 bytes still fit inline; 1500 do not, and the capacity becomes 2 x 1500 = 3000.
	const Case cases[] = {{1000, 1024, true}, {1024, 1024, true}, {1500, 3000, false}};
	for (const Case& c : cases)
	{
		BufferStream s(2, 0, nullptr);
		EXPECT_EQ(c.written, s.Write(bytes.data(), c.written));
		EXPECT_EQ(c.written, s.GetLength());
		EXPECT_EQ(c.capacity, s.GetCapacity()) << c.written;
		EXPECT_EQ(c.inlineBuffer, s.IsInline()) << c.written;
		EXPECT_EQ(bytes.substr(0, size_t(c.written)), std::string(reinterpret_cast<char*>(s.GetBuffer()), size_t(c.written)));
	}
}

TEST(BufferStream, AppendingKeepsEarlierBytesAcrossGrowth)
{
	const std::string bytes = DataTree::pattern(5000);
	BufferStream s(2, 0, nullptr);
	// Seven pieces of 700 and a last one of 100; the second already passes the inline 1024 bytes.
	for (size_t done = 0; done < bytes.size(); done += 700)
		s.Write(bytes.data() + done, int(std::min<size_t>(700, bytes.size() - done)));
	ASSERT_EQ(5000, s.GetLength());
	EXPECT_EQ(bytes, std::string(reinterpret_cast<char*>(s.GetBuffer()), 5000));
	s.Close();
	EXPECT_TRUE(s.IsInline());
	EXPECT_EQ(0, s.GetLength());
	EXPECT_FALSE(s.IsOpen());
}

struct SeekCase
{
	const char* name;
	int mode;
	bool owned;
	int startPosition;
	int offset;
	int origin;
	// What Seek returns, which is not the new position: 0 for a target before the start, otherwise
	// the length, 100.
	int answer;
	int position;
};

TEST(BufferStream, SeekFollowsItsTargetRules)
{
	// A target past the end leaves a read-only stream where it was but puts an owned writable one
	// at its end, 100.
	const SeekCase cases[] = {
		{"before the start", 1, false, 50, -5, 0, 0, 0},
		{"past the end of a read-only buffer", 1, false, 50, 10, 2, 100, 50},
		{"from the current position", 1, false, 50, 7, 1, 100, 57},
		{"from the end", 1, false, 50, -10, 2, 100, 90},
		{"unknown origin stays", 1, false, 50, 3, 9, 100, 50},
		{"past the end of an owned writable buffer", 2, true, 50, 500, 0, 100, 100},
	};
	for (const SeekCase& c : cases)
	{
		std::string data(100, 'x');
		BufferStream s;
		if (c.owned)
		{
			s.Open(c.mode, 0, nullptr);
			s.Write(data.data(), 100);
		}
		else
			s.Open(c.mode, 100, data.data());
		s.Seek(c.startPosition, 0);
		EXPECT_EQ(c.answer, s.Seek(c.offset, c.origin)) << c.name;
		EXPECT_EQ(c.position, s.Tell()) << c.name;
	}
}

TEST(BufferStream, ReadsStopAtTheEnd)
{
	char data[] = "abcdef";
	BufferStream s(1, 6, data);
	char out[8] = {};
	EXPECT_EQ(4, s.Read(out, 4));
	EXPECT_EQ(2, s.Read(out, 4));
	EXPECT_EQ(0, s.Read(out, 4));
	EXPECT_EQ(0, s.Read(out, -1));
}

TEST(BufferStream, ACallersBufferNeverGrows)
{
	LogCapture log;
	char data[4] = {};
	BufferStream s(2, 4, data);
	s.Seek(2, 0);
	EXPECT_EQ(2, s.Write("wxyz", 4)); // only what fits
	EXPECT_EQ(4, s.GetLength());
	EXPECT_EQ(std::string("\0\0wx", 4), std::string(data, 4));
	EXPECT_TRUE(log.contains("cut"));
}

//! Hands out at most a few bytes in all, however much is asked.
class ShortSource : public BufferStream
{
public:
	// The stream points into the string, which must outlive it; the const_cast holds only because
	// mode 1 does not write.
	explicit ShortSource(const std::string& bytes)
		: BufferStream(1, int(bytes.size()), const_cast<char*>(bytes.data()))
	{
	}
};

TEST(BufferStream, CopyFromWritesOnlyWhatTheSourceGave)
{
	const std::string source = "12345";
	ShortSource from(source);
	BufferStream to(2, 0, nullptr);
	EXPECT_EQ(5, to.CopyFrom(from, 2000)); // the new position
	EXPECT_EQ(5, to.GetLength());

	ShortSource again(source);
	BufferStream plain(2, 0, nullptr);
	// The qualified name skips BufferStream's own CopyFrom. Both calls return 5 only because the
	// first copy starts at position 0.
	EXPECT_EQ(5, plain.DataStream::CopyFrom(again, 3000)); // the base: bytes copied
	EXPECT_EQ(5, plain.GetLength());
}

} // namespace
