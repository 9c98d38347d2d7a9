// BMP files loaded through the texture manager: palettes, run-length streams, bit fields, and the
// headers and streams that must be refused or cut.
#include <gtest/gtest.h>

#include "fixtures/BmpWriter.h"
#include "lumora_video/texturemanager/TextureEnv.h"

using namespace lumora;
using namespace lumora::video;
using bmp_writer::Bytes;
using bmp_writer::SBmp;

namespace
{
std::vector<std::uint16_t> words(const ITexture& t, std::size_t count)
{
	const std::uint16_t* p = static_cast<const std::uint16_t*>(t.getData());
	return std::vector<std::uint16_t>(p, p + count);
}

// Palette entry i is the grey i x 16; as R5G5B5A1 the top five bits of it in each channel.
std::vector<std::uint32_t> greys()
{
	std::vector<std::uint32_t> out;
	for (std::uint32_t i = 0; i < 16; ++i)
		out.push_back(i * 16 * 0x010101u);
	return out;
}

std::uint16_t grey(int i)
{
	const std::uint16_t c = static_cast<std::uint16_t>((i * 16) >> 3);
	return static_cast<std::uint16_t>(c << 11 | c << 6 | c << 1 | 1);
}

std::vector<std::uint16_t> greyWords(std::initializer_list<int> indices)
{
	std::vector<std::uint16_t> out;
	for (int i : indices)
		out.push_back(grey(i));
	return out;
}

SBmp stream(std::uint32_t width, std::uint32_t height, std::uint16_t bits, std::uint32_t compression, const Bytes& stored)
{
	SBmp b;
	b.Width = width;
	b.Height = height;
	b.Bits = bits;
	b.Compression = compression;
	b.Palette = greys();
	b.Stored = stored;
	return b;
}

void put32At(Bytes& file, std::size_t at, std::uint32_t v)
{
	for (int i = 0; i < 4; ++i)
		file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
} // namespace

TEST(BmpFile, OneBitUsesItsPalette)
{
	TextureEnv env;
	SBmp b;
	b.Bits = 1;
	b.Palette = {0xFF0000, 0x00FF00};
	b.Pixels = {{1, 0}, {0, 1}};
	auto t = env.load("two.bmp", bmp_writer::write(b));
	ASSERT_TRUE(t);
	EXPECT_EQ(t->getPixelFormat(), R5G5B5A1);
	EXPECT_EQ(words(*t, 4), (std::vector<std::uint16_t>{0x07C1, 0xF801, 0xF801, 0x07C1})); // green, red
}

TEST(BmpFile, EightBitOfWidthTenReadsPaddedRowsAndOpaquePalette)
{
	TextureEnv env;
	SBmp b;
	b.Bits = 8;
	b.Palette = {0x000000, 0x0000FF, 0xFF0000}; // black, blue, red; the file's fourth bytes are 0
	b.Pixels = {std::vector<std::uint32_t>(10, 2), std::vector<std::uint32_t>(10, 1)};
	auto t = env.load("p8.bmp", bmp_writer::write(b));
	ASSERT_TRUE(t);
	EXPECT_EQ(t->getWidth(), 10u);
	const auto w = words(*t, 20);
	EXPECT_EQ(w[0], 0xF801);  // top row: red
	EXPECT_EQ(w[10], 0x003F); // bottom row, stored first: blue
}

TEST(BmpFile, RunLengthStreamsDecodeRunsEscapesAndDeltas)
{
	TextureEnv env;
	// RLE8, 4 x 2: row 0 = run of 3 x index 1 then absolute [2]; end of line; row 1 = delta 2, run 2 x 3; end.
	const Bytes rle8 = {3, 1, 0, 3, 2, 2, 2, 0, 0, 0, 0, 2, 2, 0, 2, 3, 0, 1};
	auto t8 = env.load("r8.bmp", bmp_writer::write(stream(4, 2, 8, 1, rle8)));
	ASSERT_TRUE(t8);
	EXPECT_EQ(words(*t8, 8), greyWords({0, 0, 3, 3, 1, 1, 1, 2})); // stored row 0 is the bottom row
	// RLE4, 9 x 2. Bottom row: one pixel 5, a run of five alternating 3 and 4 from pixel 1, an
	// absolute run of three nibbles (two bytes). Top row: a delta to pixel 3, a run of 7 and 8.
	const Bytes rle4 = {1, 0x50, 5, 0x34, 0, 3, 0x12, 0x30, 0, 0, 0, 2, 3, 0, 2, 0x78, 0, 1};
	auto t4 = env.load("r4.bmp", bmp_writer::write(stream(9, 2, 4, 2, rle4)));
	ASSERT_TRUE(t4);
	EXPECT_EQ(words(*t4, 18), greyWords({0, 0, 0, 7, 8, 0, 0, 0, 0, 5, 3, 4, 3, 4, 3, 1, 2, 3}));
}

TEST(BmpFile, RunsPastTheRowOrTheImageAreCutWithAMessage)
{
	const struct
	{
		const char* name;
		Bytes rle8;
	} cases[] = {
		// A run of six in a row of four, then the second row.
		{"past-row.bmp", {6, 1, 0, 0, 4, 2, 0, 1}},
		// Both rows, then a run after the last one.
		{"after-image.bmp", {4, 1, 0, 0, 4, 2, 0, 0, 3, 3, 0, 1}},
		// A delta far past the image, then a run that has nowhere to go.
		{"past-image.bmp", {4, 1, 0, 0, 4, 2, 0, 2, 200, 200, 2, 5, 0, 1}},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		TextureEnv env;
		LogCapture log;
		auto t = env.load(c.name, bmp_writer::write(stream(4, 2, 8, 1, c.rle8)));
		ASSERT_TRUE(t) << log.text();
		EXPECT_EQ(words(*t, 8), greyWords({2, 2, 2, 2, 1, 1, 1, 1}));
		EXPECT_TRUE(log.contains("BMP run-length data run past a row or the image; cut there", ELL_WARNING)) << log.text();
	}
}

TEST(BmpFile, SixteenBitWithoutBitFieldsIsOpaque)
{
	TextureEnv env;
	SBmp b;
	b.Bits = 16;
	b.Pixels = {{0x001F, 0x7C00}};
	auto t = env.load("s.bmp", bmp_writer::write(b));
	ASSERT_TRUE(t);
	EXPECT_EQ(t->getPixelFormat(), R5G5B5A1);
	EXPECT_EQ(words(*t, 2), (std::vector<std::uint16_t>{0x003F, 0xF801}));
}

TEST(BmpFile, ThirtyTwoBitFieldsAfterTheHeaderKeepOrForceAlpha)
{
	SBmp b;
	b.Bits = 32;
	b.Compression = 3;
	b.Masks = {0xFF0000, 0xFF00, 0xFF};
	b.Pixels = {{0x40030201, 0x00060504}};
	SBmp unused = b; // an X8R8G8B8 file: three masks, every fourth byte 0
	unused.Pixels = {{0x00030201, 0x00060504}};
	TextureEnv env;
	auto kept = env.load("k.bmp", bmp_writer::write(b));
	auto opaque = env.load("x.bmp", bmp_writer::write(unused));
	b.Masks.push_back(0);
	auto forced = env.load("f.bmp", bmp_writer::write(b));
	ASSERT_TRUE(kept && opaque && forced);
	EXPECT_EQ(clientBytes(*kept, 8), (Bytes{1, 2, 3, 0x40, 4, 5, 6, 0}));
	EXPECT_EQ(clientBytes(*opaque, 8), (Bytes{1, 2, 3, 0xFF, 4, 5, 6, 0xFF}));
	EXPECT_EQ(clientBytes(*forced, 8), (Bytes{1, 2, 3, 0xFF, 4, 5, 6, 0xFF}));
}

TEST(BmpFile, RefusesUnusableHeadersWithAMessage)
{
	SBmp small;
	small.Pixels = {{0x010203, 0x040506}};
	const Bytes plain = bmp_writer::write(small);
	auto patched = [&](std::size_t at, std::uint32_t value) {
		Bytes file = plain;
		put32At(file, at, value);
		return file;
	};
	SBmp compressed = small;
	compressed.Compression = 4;
	SBmp os2Fields = small;
	os2Fields.InfoSize = 64;
	os2Fields.Bits = 32;
	os2Fields.Compression = 3;
	SBmp truncated = stream(64, 64, 24, 0, Bytes(100));
	// Two bytes of run-length data that would stand for a billion pixels.
	SBmp huge = stream(0x8000, 0x8000, 8, 1, Bytes{0, 1});
	expectEachRefused({
		{"huge-rle.bmp", bmp_writer::write(huge), "BMP header not usable"},
		{"jpeg.bmp", bmp_writer::write(compressed), "Compression mode not supported."},
		{"os2-fields.bmp", bmp_writer::write(os2Fields), "Compression mode not supported."},
		{"truncated.bmp", bmp_writer::write(truncated), "BMP pixel data truncated"},
		{"info8.bmp", patched(14, 8), "BMP info header size 8 not supported"},
		{"core.bmp", patched(14, 12), "BMP info header of 12 bytes (OS/2 1.x) not supported"},
		{"info-past-data.bmp", patched(14, 124), "BMP info header of 124 bytes runs past the pixel data at 54"},
		{"offset-past-end.bmp", patched(10, 4096), "BMP data offset past the end of the file"},
	});
}
