// The data writers read back by the game's own readers: records in both byte orders, and the movie
// header whose length the host's movie stand-in reads.
#include <gtest/gtest.h>

#include <cstring>

#include "IO/DataStream/BufferStream.h"
#include "IO/DataStream/EndianStream.h"
#include "fixtures/Mp4Writer.h"
#include "fixtures/RecordWriter.h"
#include "movie/HostMoviePlayer.h"

TEST(RecordWriter, TheGamesReaderReadsBackEveryFieldInEitherOrder)
{
	for (RecordWriter::E_BYTE_ORDER order : {RecordWriter::EBO_LITTLE_ENDIAN, RecordWriter::EBO_BIG_ENDIAN})
	{
		SCOPED_TRACE(order == RecordWriter::EBO_BIG_ENDIAN ? "big-endian" : "little-endian");
		RecordWriter out(order);
		out.writeInt32(-7).writeFloat(7500.25f).writeBool(true).writeBool(false).writeString("PowerVR SGX");
		out.writeInt32Array({1000, 1001}).writeStringArray({"", "m_0013.wav"});
		std::string bytes = out.bytes();
		// Strings are a 4-byte length and their characters with no terminator, and arrays a 4-byte
		// count before their items. That makes 4 + 4 + 1 + 1 + 15 + 12 + 22 = 59 bytes in either
		// order.
		ASSERT_EQ(bytes.size(), 4u + 4 + 1 + 1 + (4 + 11) + (4 + 8) + (4 + 4 + 4 + 10));

		BufferStream buffer(1, (int)bytes.size(), bytes.data());
		EndianStream in(buffer, order == RecordWriter::EBO_BIG_ENDIAN ? EndianStream::kOrderBigEndian : 0);
		EXPECT_EQ(in.ReadInt32(), -7);
		// The float is read as an integer, so the stream puts its bytes in order, and the bits are
		// then copied over. 7500.25 has an exact binary form, so plain equality holds.
		const std::uint32_t bits = in.ReadUInt32();
		float value = 0;
		std::memcpy(&value, &bits, sizeof(value));
		EXPECT_EQ(value, 7500.25f);
		EXPECT_TRUE(in.ReadBool());
		EXPECT_FALSE(in.ReadBool());
		char* key = in.ReadAndAllocateString();
		EXPECT_STREQ(key, "PowerVR SGX");
		// The reader allocates each string, even the empty one below, and the caller hands it back
		// through FreeString.
		EndianStream::FreeString(key);
		ASSERT_EQ(in.ReadInt32(), 2);
		EXPECT_EQ(in.ReadInt32(), 1000);
		EXPECT_EQ(in.ReadInt32(), 1001);
		ASSERT_EQ(in.ReadInt32(), 2);
		char* empty = in.ReadAndAllocateString();
		EXPECT_STREQ(empty, "");
		EndianStream::FreeString(empty);
		char* name = in.ReadAndAllocateString();
		EXPECT_STREQ(name, "m_0013.wav");
		EndianStream::FreeString(name);
		EXPECT_EQ(in.BytesLeft(), 0);
		EXPECT_FALSE(in.HasFailed());
		in.Close();
		buffer.Close();
	}
}

TEST(Mp4Writer, TheMovieStandInReadsTheLengthOfEitherHeaderVersion)
{
	struct SCase
	{
		std::uint32_t scale;
		std::uint64_t duration;
		bool version1;
		std::uint32_t ms;
	};
	// The length is duration * 1000 / scale: 1500 units at 600 a second are 2500 ms. In the last
	// case the duration, 324000000, fits 32 bits but its product with 1000 does not.
	const SCase cases[] = {
		{1000, 2000, false, 2000},
		{600, 1500, false, 2500},
		{90000, 90000ull * 3600, true, 3600000},
	};
	for (const SCase& c : cases)
	{
		const std::string file = mp4_writer::movie(c.scale, c.duration, c.version1);
		// An MP4 box starts with a 4-byte size, so its type is found at offset 4.
		EXPECT_EQ(file.compare(4, 4, "ftyp"), 0);
		EXPECT_EQ(host::HostMoviePlayer::ReadMp4LengthMs(reinterpret_cast<const unsigned char*>(file.data()),
					  file.size()),
			c.ms)
			<< c.scale << " " << c.duration;
	}
}
