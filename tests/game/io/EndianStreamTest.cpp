/*
 * Checks the reader and writer of typed values that sits on top of another stream. The order given
 * at construction, 1 for big-endian and 0 for little-endian, governs how multi-byte values are
 * laid out, and reads and writes go through to the inner stream. A text is a four-byte length
 * followed by its characters.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "IO/DataStream/BufferStream.h"
#include "IO/DataStream/EndianStream.h"
#include "IO/DataStream/FileStream.h"
#include "fixtures/LogCapture.h"

namespace
{

struct IntCase
{
	int order;
	std::string bytes;
	std::int32_t value;
};

TEST(EndianStream, ReadsFourByteValuesInEitherOrder)
{
	// The explicit lengths keep the zero bytes that would otherwise end the string. Big-endian 00
	// 00 01 02 is 1 x 256 + 2 = 258; little-endian makes the last byte the highest, 0x02010000.
	const IntCase cases[] = {
		{1, std::string("\x00\x00\x01\x02", 4), 258},
		{0, std::string("\x00\x00\x01\x02", 4), 0x02010000},
		{1, std::string("\xFF\xFF\xFF\xFE", 4), -2},
		{0, std::string("\x01\x02", 2), 0x0201}, // missing bytes read as zero
		{1, std::string(), 0},
	};
	for (const IntCase& c : cases)
	{
		std::string bytes = c.bytes;
		BufferStream buffer(1, int(bytes.size()), bytes.data());
		EndianStream in(buffer, c.order);
		// Peeking leaves the position alone, so the read after it gives the same value.
		EXPECT_EQ(c.value, in.PeekInt32());
		EXPECT_EQ(c.value, in.ReadInt32());
	}
}

TEST(EndianStream, WritesReadBack)
{
	for (int order : {0, 1})
	{
		BufferStream buffer(2, 0, nullptr);
		EndianStream out(buffer, order);
		out.WriteInt32(-123456);
		out.WriteUInt32(0xDEADBEEFu);
		out.WriteInt8(-7);
		out.WriteInt8(1);
		out.Seek(0, 0);
		EXPECT_EQ(-123456, out.ReadInt32());
		EXPECT_EQ(0xDEADBEEFu, out.ReadUInt32());
		EXPECT_EQ(-7, out.ReadInt8());
		EXPECT_TRUE(out.ReadBool());
		EXPECT_FALSE(out.ReadBool()); // past the end
	}
	BufferStream buffer(2, 0, nullptr);
	EndianStream big(buffer, 1);
	big.WriteInt32(258);
	// Reading back proves only that both directions agree; this fixes the byte layout itself.
	EXPECT_EQ(std::string("\x00\x00\x01\x02", 4), std::string(reinterpret_cast<char*>(buffer.GetBuffer()), 4));
}

TEST(EndianStream, SkipMovesFromTheCurrentPosition)
{
	char data[] = "0123456789";
	BufferStream buffer(1, 10, data);
	EndianStream in(buffer, 0);
	in.Skip(3);
	in.Skip(2);
	EXPECT_EQ('5', in.ReadInt8());
}

TEST(EndianStream, ReadsLengthPrefixedTexts)
{
	// The literal is split because a hex escape would swallow the letters a, b and c as further
	// digits.
	std::string bytes("\x03\x00\x00\x00" "abc" "\x00\x00\x00\x00", 11);
	BufferStream buffer(1, int(bytes.size()), bytes.data());
	EndianStream in(buffer, 0);
	char* abc = in.ReadAndAllocateString();
	EXPECT_STREQ("abc", abc);
	char* empty = in.ReadAndAllocateString();
	EXPECT_EQ(EndianStream::GetSharedEmptyString(), empty);
	EXPECT_FALSE(in.HasFailed());
	EndianStream::FreeString(abc);
	EndianStream::FreeString(empty); // ignored
}

TEST(EndianStream, RefusesTextLengthsTheBytesCannotHold)
{
	struct Case
	{
		const char* name;
		std::string bytes;
	};
	const Case cases[] = {
		{"negative", std::string("\xFF\xFF\xFF\xFF" "abc", 7)},
		{"longer than what is left", std::string("\x10\x00\x00\x00" "abc", 7)},
		{"huge", std::string("\xFF\xFF\xFF\x7F", 4)},
	};
	for (const Case& c : cases)
	{
		LogCapture log;
		std::string bytes = c.bytes;
		BufferStream buffer(1, int(bytes.size()), bytes.data());
		EndianStream in(buffer, 0);
		EXPECT_EQ(EndianStream::GetSharedEmptyString(), in.ReadAndAllocateString()) << c.name;
		EXPECT_TRUE(in.HasFailed()) << c.name;
		// Without the move to the end, the negative case would go on to read the bytes of abc as a
		// number.
		EXPECT_EQ(0, in.ReadInt32()) << c.name; // moved to the end
		EXPECT_TRUE(log.contains("ReadAndAllocateString")) << c.name;
	}
}

TEST(EndianStream, CloseLeavesTheInnerStreamOpen)
{
	BufferStream buffer(2, 0, nullptr);
	EndianStream s(buffer, 1);
	EXPECT_TRUE(s.IsOpen());
	s.Close();
	EXPECT_FALSE(s.IsOpen());
	EXPECT_TRUE(buffer.IsOpen());
}

} // namespace
