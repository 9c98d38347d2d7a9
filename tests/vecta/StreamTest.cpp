/*
 * Checks the bit, byte, number, string and tag reads of vecta::stream against small hand-made
 * inputs. The bytes come from a literal list or from BitWriter and are wrapped in SwfStreamOver,
 * which chains a memory source, a qs_file and the stream. Reads share one position, so the
 * expectations must follow the byte order, and a read added in the middle shifts those after it.
 * The last tests feed input that ends too early or announces bad tag lengths, and check the log as
 * well as the values.
 */
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "fixtures/SwfWriter.h"
#include "vecta/VectaTestFiles.h"
#include "vecta/qs_string.h"
#include "vecta/stream.h"

using BitWriter = SwfBitWriter;
using vecta_test::MemorySource;

namespace
{

// A stream over fixed bytes for one test.
struct SwfStreamOver
{
	// Members are initialized in declaration order, so source must stay declared before file, and
	// file before in: file is handed a pointer to source, and in is built from file's raw pointer.
	explicit SwfStreamOver(std::vector<std::uint8_t> bytes) : source(std::move(bytes)), file(source.file()), in(file.get()) {}
	MemorySource source;
	std::unique_ptr<vecta::qs_file> file;
	vecta::stream in;
};

} // namespace

TEST(SwfStream, BitFieldsRunAcrossBytesMostSignificantBitFirst)
{
	SwfStreamOver s({0b10110011, 0b01011100, 0xDE, 0xAD, 0xBE, 0xEF});
	EXPECT_EQ(s.in.read_uint(0), 0);
	EXPECT_EQ(s.in.read_uint(7), 0b1011001);
	EXPECT_EQ(s.in.read_uint(3), 0b101); // the last bit of the first byte is the top bit
	EXPECT_EQ(s.in.read_bool(), false);
	EXPECT_EQ(s.in.read_uint(5), 0b11100);
	// The widths 7 + 3 + 1 + 5 make 16 bits, so the position is exactly 2.
	EXPECT_EQ(s.in.get_position(), 2);

	SwfStreamOver t({0x0F, 0xDE, 0xAD, 0xBE, 0xEF});
	t.in.read_uint(4);
	// The low nibble F of the first byte comes first, then DE AD BE, then the high nibble E of the
	// last byte: 4 + 24 + 4 bits.
	EXPECT_EQ(static_cast<std::uint32_t>(t.in.read_uint(32)), 0xFDEADBEEu); // across five bytes
}

TEST(SwfStream, SignedFieldsAreSignExtendedFromTheirTopBit)
{
	BitWriter w;
	w.bits(0b10000, 5);
	w.bits(0b01111, 5);
	w.bits(0b1, 1);
	w.sbits(-1, 32);
	SwfStreamOver s(w.bytes());
	// Two's complement at the field's own width: 10000 is 16 - 32 = -16, 01111 stays 15, and a
	// single 1 bit is 1 - 2 = -1.
	EXPECT_EQ(s.in.read_sint(5), -16);
	EXPECT_EQ(s.in.read_sint(5), 15);
	EXPECT_EQ(s.in.read_sint(1), -1);
	EXPECT_EQ(s.in.read_sint(32), -1);
	EXPECT_EQ(s.in.read_sint(0), 0);
}

TEST(SwfStream, ByteReadsSkipTheRestOfAPartlyReadByte)
{
	SwfStreamOver s({0xFF, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFE});
	s.in.read_uint(3);
	// Five bits of 0xFF are still unread and get dropped. The number then starts at the second
	// byte, low byte first: 34 12 gives 0x1234.
	EXPECT_EQ(s.in.read_u16(), 0x1234);
	EXPECT_EQ(s.in.read_u32(), 0x12345678u);
	EXPECT_EQ(s.in.read_s8(), -2);
}

TEST(SwfStream, NumbersInTheirSwfForms)
{
	BitWriter w;
	w.u16(0x3C00);      // half: 0.5 with the bias of 16
	w.u16(0xC000);      // half: -1
	w.u16(0x0000);      // half: 0
	w.u32(0x00018000);  // 16.16: 1.5
	w.u32(0xFFFF0000);  // 16.16: -1
	w.u16(0x0180);      // 8.8: 1.5
	const float f = 3.25f;
	std::uint32_t bits;
	std::memcpy(&bits, &f, 4);
	w.u32(bits);
	const double d = -2.5e10;
	std::uint8_t db[8];
	std::memcpy(db, &d, 8);
	for (std::uint8_t b : db)
		w.u8(b);
	SwfStreamOver s(w.bytes());
	EXPECT_FLOAT_EQ(s.in.read_float16(), 0.5f);
	EXPECT_FLOAT_EQ(s.in.read_float16(), -1.0f);
	EXPECT_EQ(s.in.read_float16(), 0.0f);
	// The raw values are divided by 65536 and 256: 0x18000 is 98304 / 65536 = 1.5, and 0x0180 is
	// 384 / 256 = 1.5.
	EXPECT_FLOAT_EQ(s.in.read_fixed(), 1.5f);
	EXPECT_FLOAT_EQ(s.in.read_fixed(), -1.0f);
	EXPECT_FLOAT_EQ(s.in.read_fixed8(), 1.5f);
	EXPECT_FLOAT_EQ(s.in.read_float(), 3.25f);
	EXPECT_DOUBLE_EQ(s.in.read_double(), -2.5e10);
	// The 28 bytes written are used up exactly, which must not count as an overrun.
	EXPECT_FALSE(s.in.overran());
}

TEST(SwfStream, VariableLengthIntegers)
{
	// Each byte gives seven bits, lowest group first, and its top bit announces another byte: 80
	// 01 is 0 + (1 << 7) = 128. Four bytes give 28 bits, so the fifth adds only four. In the last
	// case the fifth byte still announces more, yet the 01 stays unread.
	const struct { std::vector<std::uint8_t> bytes; std::uint32_t value; int length; } cases[] = {
		{{0x05}, 5, 1},
		{{0x80, 0x01}, 128, 2},
		{{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, 0xFFFFFFFFu, 5},
		{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, 0xFFFFFFFFu, 5}, // never more than five bytes
	};
	for (const auto& c : cases)
	{
		SwfStreamOver s(c.bytes);
		EXPECT_EQ(s.in.read_vu32(), c.value);
		EXPECT_EQ(s.in.get_position(), c.length);
	}
}

TEST(SwfStream, StringsOfEachKind)
{
	BitWriter w;
	for (char c : std::string("hello"))
		w.u8(static_cast<std::uint8_t>(c));
	w.u8(0);
	w.u8(4);
	for (std::uint8_t c : {std::uint8_t('a'), std::uint8_t('b'), std::uint8_t(0), std::uint8_t('c')})
		w.u8(c);
	for (char c : std::string("xyz"))
		w.u8(static_cast<std::uint8_t>(c));
	w.u8(0x99);
	SwfStreamOver s(w.bytes());
	vecta::qs_string out;
	s.in.read_string(&out);
	EXPECT_STREQ(out.c_str(), "hello");
	s.in.read_string_with_length(&out);
	EXPECT_STREQ(out.c_str(), "ab"); // the inner zero ends the text...
	// "hello" with its zero takes 6 bytes, the count 1 and the counted text 4, which makes 11.
	EXPECT_EQ(s.in.get_position(), 11); // ...but every counted byte is consumed
	s.in.read_string_with_length(3, &out);
	EXPECT_STREQ(out.c_str(), "xyz");
	EXPECT_EQ(s.in.read_u8(), 0x99);
}

TEST(SwfStream, TagHeadersShortAndLong)
{
	BitWriter w;
	w.u16(0x0482); // code 18, length 2
	w.u16(0xAAAA);
	w.u16(0x003F); // code 0 with a 32-bit length
	w.u32(70000);
	SwfStreamOver s(w.bytes());
	EXPECT_EQ(s.in.open_tag(), 18);
	// 0x0482 is 18 * 64 + 2. The end is counted from behind the two header bytes, so it is 2 + 2.
	EXPECT_EQ(s.in.get_tag_end_position(), 4);
	s.in.close_tag();
	EXPECT_EQ(s.in.open_tag(), 0);
	EXPECT_EQ(s.in.get_tag_end_position(), 4 + 70006); // 70006 bytes after the header's start
}

TEST(SwfStream, CloseTagSkipsWhatTheLoaderLeftAndBringsBackWhatItOverread)
{
	BitWriter w;
	w.u16((1 << 6) | 6); // code 1, length 6, holding a nested tag
	w.u16((2 << 6) | 2); //   code 2, length 2
	w.u16(0x1111);
	w.u16(0x2222);
	w.u16((3 << 6) | 0); // code 3 after it
	SwfStreamOver s(w.bytes());
	EXPECT_EQ(s.in.open_tag(), 1);
	EXPECT_EQ(s.in.open_tag(), 2);
	EXPECT_EQ(s.in.get_open_tag_count(), 2);
	s.in.read_u8(); // part of the inner tag
	s.in.close_tag();
	// The inner header sits at 2 and its body at 4, so the tag ends at 6 although only one byte of
	// it was read.
	EXPECT_EQ(s.in.get_position(), 6);
	s.in.read_u32(); // more than the outer tag holds
	s.in.close_tag();
	EXPECT_EQ(s.in.get_position(), 8);
	EXPECT_EQ(s.in.open_tag(), 3);
}

TEST(SwfStream, ReadsPastTheEndGiveZerosAndOneLogLine)
{
	LogCapture log;
	SwfStreamOver s({0xAB});
	// The one byte there is becomes the low half, and the missing high half reads as 0.
	EXPECT_EQ(s.in.read_u16(), 0x00AB);
	EXPECT_TRUE(s.in.overran());
	EXPECT_EQ(s.in.read_u32(), 0u);
	EXPECT_EQ(s.in.read_uint(12), 0);
	EXPECT_EQ(s.in.read_vu32(), 0u);
	vecta::qs_string out("previous");
	s.in.read_string(&out);
	EXPECT_STREQ(out.c_str(), "");
	s.in.read_string_with_length(0x7FFFFFFF, &out); // a huge count costs only the bytes there are
	EXPECT_STREQ(out.c_str(), "");
	EXPECT_EQ(s.in.open_tag(), 0);
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u);
}

TEST(SwfStream, MalformedTagsAreConfined)
{
	LogCapture log;
	BitWriter w;
	w.u16(0x003F);
	w.u32(0x80000000u); // a negative length
	w.u16(0x003F);
	w.u32(0x7FFFFFFFu); // an end beyond every position
	SwfStreamOver s(w.bytes());
	EXPECT_EQ(s.in.open_tag(), 0);
	// The negative length counts as 0, so the tag ends right behind its six header bytes.
	EXPECT_EQ(s.in.get_tag_end_position(), 6);
	s.in.close_tag();
	s.in.open_tag();
	// The body starts at 12, and 12 + 0x7FFFFFFF would overflow an int, so the end is held at the
	// largest one.
	EXPECT_EQ(s.in.get_tag_end_position(), 0x7FFFFFFF);
	s.in.close_tag();
	s.in.close_tag(); // nothing is open any more
	EXPECT_EQ(s.in.get_tag_end_position(), s.in.get_position());
	EXPECT_TRUE(log.contains("negative length", lumora::ELL_WARNING));
	EXPECT_TRUE(log.contains("without an open tag", lumora::ELL_WARNING));
}
