#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/video/PVRTCDecompress.h"
#include "lumora/video/PixelConversion.h"

using namespace lumora::video;

namespace
{

using Bytes = std::vector<std::uint8_t>;

// Opaque colour A: 5:5:4 bits with the block's mode in bit 0; opaque colour B: 5:5:5 bits.
std::uint32_t opaqueColours(std::uint32_t r5, std::uint32_t g5, std::uint32_t b4, bool punchThrough)
{
	const std::uint32_t a = 0x8000 | (r5 << 10) | (g5 << 5) | (b4 << 1) | (punchThrough ? 1u : 0u);
	const std::uint32_t b5 = (b4 << 1) | (b4 >> 3); // the same blue, widened as colour A's is
	const std::uint32_t b = 0x8000 | (r5 << 10) | (g5 << 5) | b5;
	return a | (b << 16);
}

std::uint32_t widen5(std::uint32_t v) { return (v << 3) | (v >> 2); }

void putBlock(Bytes& data, std::uint32_t index, std::uint32_t modulation, std::uint32_t colours)
{
	for (int i = 0; i < 4; ++i)
	{
		data[index * 8 + i] = (std::uint8_t)(modulation >> (8 * i));
		data[index * 8 + 4 + i] = (std::uint8_t)(colours >> (8 * i));
	}
}

// Block order: column and row bits interleaved, row bit lowest; the longer side's extra bits on top.
std::uint32_t morton(std::uint32_t x, std::uint32_t y, std::uint32_t blocksX, std::uint32_t blocksY)
{
	std::uint32_t index = 0, bit = 0;
	for (; (1u << bit) < blocksX && (1u << bit) < blocksY; ++bit)
		index |= ((y >> bit) & 1) << (2 * bit) | ((x >> bit) & 1) << (2 * bit + 1);
	return index | ((blocksX > blocksY ? x : y) >> bit) << (2 * bit);
}

// Four blocks (2 x 2) with the same words.
Bytes sameBlocks(std::uint32_t modulation, std::uint32_t colours)
{
	Bytes data(4 * 8);
	for (std::uint32_t i = 0; i < 4; ++i)
		putBlock(data, i, modulation, colours);
	return data;
}

Bytes decode(const Bytes& data, bool twoBits, int w, int h, int* read = nullptr)
{
	Bytes out(w * h * 4 + 16, 0xA5);
	const int n = PVRTCDecompress(data.data(), twoBits, w, h, out.data());
	if (read)
		*read = n;
	return out;
}

struct Rgba
{
	std::uint32_t r, g, b, a;
};

void expectPixel(const Bytes& out, int w, int x, int y, Rgba c)
{
	const std::uint8_t* p = &out[(y * w + x) * 4];
	EXPECT_EQ(p[0], c.r) << "(" << x << ", " << y << ")";
	EXPECT_EQ(p[1], c.g) << "(" << x << ", " << y << ")";
	EXPECT_EQ(p[2], c.b) << "(" << x << ", " << y << ")";
	EXPECT_EQ(p[3], c.a) << "(" << x << ", " << y << ")";
}

struct SizeCase
{
	bool twoBits;
	int w, h;
	int blocks;
};

} // namespace

TEST(PVRTCDecompress, ConstantTextureGivesItsColourEverywhere)
{
	const SizeCase cases[] = {{false, 16, 16, 16}, {true, 16, 16, 8}, {false, 32, 8, 16}, {true, 8, 32, 16}, {false, 4, 4, 4}};
	for (const SizeCase& c : cases)
	{
		for (bool mode : {false, true})
		{
			Bytes data(c.blocks * 8);
			std::uint32_t noise = 0x12345678;
			for (int i = 0; i < c.blocks; ++i)
			{
				noise = noise * 1664525u + 1013904223u;
				// Punch-through at 4 bits turns value 2 transparent: only values 1 and 3 there.
				const std::uint32_t modulation = (mode && !c.twoBits) ? (noise | 0x55555555u) : noise;
				putBlock(data, i, modulation, opaqueColours(20, 10, 6, mode));
			}
			int read = 0;
			const Bytes out = decode(data, c.twoBits, c.w, c.h, &read);
			SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.twoBits ? " 2bpp" : " 4bpp") << (mode ? " mode 1" : ""));
			EXPECT_EQ(read, c.blocks * 8);
			const Rgba expected{widen5(20), widen5(10), widen5(12), 255};
			for (int y = 0; y < c.h; ++y)
				for (int x = 0; x < c.w; ++x)
					expectPixel(out, c.w, x, y, expected);
			for (std::size_t i = c.w * c.h * 4; i < out.size(); ++i)
				ASSERT_EQ(out[i], 0xA5) << "written past the image";
		}
	}
}

TEST(PVRTCDecompress, EachBlockColourLandsAtItsBlockCentreInTwiddledOrder)
{
	const SizeCase cases[] = {{false, 16, 8, 8}, {false, 8, 16, 8}, {false, 16, 16, 16}, {true, 32, 8, 8}, {true, 16, 16, 8}};
	for (const SizeCase& c : cases)
	{
		const std::uint32_t blockW = c.twoBits ? 8 : 4;
		const std::uint32_t bx = c.w / blockW, by = c.h / 4;
		Bytes data(c.blocks * 8);
		for (std::uint32_t j = 0; j < by; ++j)
			for (std::uint32_t i = 0; i < bx; ++i)
				putBlock(data, morton(i, j, bx, by), 0x5A5A5A5A, opaqueColours(i * 4 + 1, j * 4 + 2, (i + j) & 15, false));
		const Bytes out = decode(data, c.twoBits, c.w, c.h);
		SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.twoBits ? " 2bpp" : " 4bpp"));
		for (std::uint32_t j = 0; j < by; ++j)
			for (std::uint32_t i = 0; i < bx; ++i)
			{
				const std::uint32_t b4 = (i + j) & 15;
				expectPixel(out, c.w, i * blockW + blockW / 2, j * 4 + 2,
				            Rgba{widen5(i * 4 + 1), widen5(j * 4 + 2), widen5((b4 << 1) | (b4 >> 3)), 255});
			}
	}
}

TEST(PVRTCDecompress, ModulationBlendsColourAToColourBPerPixel)
{
	// Colour A black, colour B white in every block; pixel (x, y) of a block takes the two bits
	// at 2 * (y * 4 + x).
	Bytes data(4 * 8);
	const std::uint32_t colours = (0x8000u) | ((0x8000u | 0x7FFFu) << 16);
	const std::uint32_t modulation = 0xE4E4E4E4; // each row: values 0, 1, 2, 3
	for (int i = 0; i < 4; ++i)
		putBlock(data, i, modulation, colours);
	Bytes out = decode(data, false, 8, 8);
	const std::uint32_t grey[4] = {0, 96, 159, 255}; // weights 0, 3, 5, 8 eighths
	for (int x = 0; x < 4; ++x)
		expectPixel(out, 8, x, 1, Rgba{grey[x], grey[x], grey[x], 255});

	// Punch-through mode: weights 0, 4, 4, 8 and value 2 transparent.
	for (int i = 0; i < 4; ++i)
		putBlock(data, i, modulation, colours | 1);
	out = decode(data, false, 8, 8);
	expectPixel(out, 8, 1, 1, Rgba{128, 128, 128, 255});
	expectPixel(out, 8, 2, 1, Rgba{128, 128, 128, 0});
	expectPixel(out, 8, 3, 1, Rgba{255, 255, 255, 255});

	// Two bits per pixel, direct mode: one bit a pixel, 8 a row.
	Bytes two(4 * 8);
	for (int i = 0; i < 4; ++i)
		putBlock(two, i, 0x000000F0, colours);
	out = decode(two, true, 16, 8);
	expectPixel(out, 16, 3, 0, Rgba{0, 0, 0, 255});
	expectPixel(out, 16, 4, 0, Rgba{255, 255, 255, 255});
	expectPixel(out, 16, 4, 1, Rgba{0, 0, 0, 255});
}

TEST(PVRTCDecompress, InterpolatedTwoBitModeKeepsTheCentreValueOutsideTheLineModes)
{
	// Colour A black in interpolated mode, colour B white. The centre pixel (4, 2) of a block holds
	// modulation bits 20-21: a 2-bit value when bit 0 is clear (the four-neighbour mode), a flag
	// plus one bit in the horizontal and vertical modes (bit 0 set), where bit 21 stands for both.
	struct CentreCase
	{
		const char* name;
		std::uint32_t modulation;
		std::uint32_t grey;
	};
	const CentreCase cases[] = {
		{"four neighbours, value 1", 0x00100000, 96},
		{"four neighbours, value 2", 0x00200000, 159},
		{"four neighbours, value 3", 0x00300000, 255},
		{"horizontal, bit 21 set", 0x00200001, 255},
		{"vertical, bit 21 clear", 0x00100001, 0},
	};
	const std::uint32_t colours = (0x8000u | 1u) | (0xFFFFu << 16);
	for (const CentreCase& c : cases)
	{
		const Bytes data = sameBlocks(c.modulation, colours);
		const Bytes out = decode(data, true, 16, 8);
		SCOPED_TRACE(c.name);
		expectPixel(out, 16, 4, 2, Rgba{c.grey, c.grey, c.grey, 255});
	}
}

TEST(PVRTCDecompress, SmallImagesStillReadTwoBlocksEachWay)
{
	EXPECT_EQ(getPVRTCCompressedSize(false, 4, 4), 32u);
	EXPECT_EQ(getPVRTCCompressedSize(true, 8, 8), 32u);
	EXPECT_EQ(getPVRTCCompressedSize(false, 1, 1), 32u);
	EXPECT_EQ(getPVRTCCompressedSize(false, 64, 16), 64u * 8);
	EXPECT_EQ(getPVRTCCompressedSize(true, 12, 8), 0u);

	Bytes data(32, 0);
	for (int i = 0; i < 4; ++i)
		putBlock(data, i, 0, opaqueColours(31, 31, 15, false));
	int read = 0;
	const Bytes small = decode(data, true, 8, 8, &read);
	EXPECT_EQ(read, 32);
	EXPECT_EQ(small[255], 0xFF);
	EXPECT_EQ(small[256], 0xA5);
}

TEST(PVRTCDecompress, SizesThatAreNotPowersOfTwoAreRefused)
{
	Bytes data(1024, 0x55);
	int read = 1;
	const Bytes out = decode(data, false, 12, 8, &read);
	EXPECT_EQ(read, 0);
	EXPECT_EQ(out[0], 0);
	EXPECT_EQ(out[12 * 8 * 4], 0xA5);

	Bytes dst(12 * 8 * 4, 0xA5);
	LogCapture log;
	const std::uint32_t pitch = pixel_format::computePitch(COMPRESSED_RGB_PVRTC_4BPP, 12);
	EXPECT_FALSE(pixel_format::convert(COMPRESSED_RGB_PVRTC_4BPP, data.data(), pitch, R8G8B8A8, dst.data(), 0, 12, 8, false));
	EXPECT_TRUE(log.contains("must be powers of two", lumora::ELL_ERROR)) << log.text();
	EXPECT_EQ(dst, Bytes(12 * 8 * 4, 0xA5));
}

TEST(PVRTCDecompress, ConvertDecodesStraightOrThroughScratch)
{
	Bytes data(32);
	for (int i = 0; i < 4; ++i)
		putBlock(data, i, 0, opaqueColours(31, 0, 0, false));
	LogCapture log;
	Bytes rgba(64, 0);
	ASSERT_TRUE(pixel_format::convert(COMPRESSED_RGBA_PVRTC_4BPP, data.data(), 0, R8G8B8A8, rgba.data(), 0, 4, 4, false));
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 0u);
	EXPECT_EQ(rgba[0], 0xFF);
	EXPECT_EQ(rgba[63], 0xFF);

	Bytes rgb565(32, 0);
	ASSERT_TRUE(pixel_format::convert(COMPRESSED_RGB_PVRTC_4BPP, data.data(), 0, R5G6B5, rgb565.data(), 0, 4, 4, false));
	EXPECT_TRUE(log.contains("slow path decompression", lumora::ELL_WARNING));
	EXPECT_EQ(rgb565[0], 0x00);
	EXPECT_EQ(rgb565[1], 0xF8);

}

// Top blocks red, bottom blocks blue: the blend between block centres makes every row its own
// mix, and no row equals the one it changes place with.
TEST(PVRTCDecompress, FlippedConversionReversesTheRows)
{
	Bytes data(4 * 8);
	putBlock(data, morton(0, 0, 2, 2), 0, opaqueColours(31, 0, 0, false));
	putBlock(data, morton(1, 0, 2, 2), 0, opaqueColours(31, 0, 0, false));
	putBlock(data, morton(0, 1, 2, 2), 0, opaqueColours(0, 0, 15, false));
	putBlock(data, morton(1, 1, 2, 2), 0, opaqueColours(0, 0, 15, false));
	constexpr std::size_t row = 8 * 4;
	Bytes upright(8 * row);
	ASSERT_TRUE(pixel_format::convert(COMPRESSED_RGBA_PVRTC_4BPP, data.data(), 0, R8G8B8A8, upright.data(), 0, 8, 8, false));
	for (std::size_t y = 0; y < 4; ++y)
		ASSERT_NE(Bytes(upright.begin() + y * row, upright.begin() + (y + 1) * row),
				  Bytes(upright.begin() + (7 - y) * row, upright.begin() + (8 - y) * row)) << y;

	// Straight into the destination, then flipped in place; and through scratch into BGRA.
	Bytes flipped(8 * row), bgra(8 * row);
	LogCapture log;
	ASSERT_TRUE(pixel_format::convert(COMPRESSED_RGBA_PVRTC_4BPP, data.data(), 0, R8G8B8A8, flipped.data(), 0, 8, 8, true));
	ASSERT_TRUE(pixel_format::convert(COMPRESSED_RGBA_PVRTC_4BPP, data.data(), 0, B8G8R8A8, bgra.data(), 0, 8, 8, true));
	for (std::size_t y = 0; y < 8; ++y)
		for (std::size_t i = 0; i < row; i += 4)
		{
			const std::uint8_t* source = &upright[(7 - y) * row + i];
			EXPECT_EQ(Bytes(&flipped[y * row + i], &flipped[y * row + i] + 4), Bytes(source, source + 4)) << y;
			EXPECT_EQ(Bytes(&bgra[y * row + i], &bgra[y * row + i] + 4), (Bytes{source[2], source[1], source[0], source[3]}))
				<< y;
		}
}

// Colour words with the top bit clear: A holds 3 alpha bits and 4:4:3 colour, B 3 alpha bits and
// 4:4:4; channels widen by repeating their top bits, alpha through 4 bits (a x 2 x 17).
TEST(PVRTCDecompress, TranslucentColourWordsCarryTheirAlpha)
{
	const std::uint32_t a3 = 5, ar = 9, ag = 3, ab = 6; // colour A
	const std::uint32_t b3 = 2, br = 4, bg = 12, bb = 7; // colour B
	const std::uint32_t colours = (a3 << 12 | ar << 8 | ag << 4 | ab << 1) | (b3 << 12 | br << 8 | bg << 4 | bb) << 16;
	const auto from4 = [](std::uint32_t v) { return widen5((v << 1) | (v >> 3)); };
	const Rgba colourA{from4(ar), from4(ag), widen5((ab << 2) | (ab >> 1)), a3 * 34};
	const Rgba colourB{from4(br), from4(bg), from4(bb), b3 * 34};
	const struct
	{
		const char* name;
		std::uint32_t modulation;
		Rgba expected;
	} cases[] = {{"all colour A", 0x00000000, colourA}, {"all colour B", 0xFFFFFFFF, colourB}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		const Bytes data = sameBlocks(c.modulation, colours);
		const Bytes out = decode(data, false, 8, 8);
		for (int y = 0; y < 8; ++y)
			for (int x = 0; x < 8; ++x)
				expectPixel(out, 8, x, y, c.expected);
	}
}

// 2 bits per pixel, interpolated mode: the pixels between the stored ones (x + y odd) take the
// rounded mean of the weights of their four, vertical or horizontal neighbours.
TEST(PVRTCDecompress, InterpolatedTwoBitPixelsAverageTheirNeighbours)
{
	// Colour A black with the mode bit, colour B white: a weight w shows as (255 w + 4) / 8.
	const std::uint32_t colours = (0x8000u | 1u) | (0xFFFFu << 16);
	// Around pixel (2, 1): left (1, 1) value 3 (weight 8), right (3, 1) value 1 (3), up (2, 0)
	// value 0 (0), down (2, 2) value 3 (8); stored value i sits at bits 2i, i = (8 y + x) / 2.
	const std::uint32_t around = 3u << 8 | 1u << 10 | 0u << 2 | 3u << 18;
	const struct
	{
		const char* name;
		std::uint32_t modulation;
		std::uint32_t grey;
	} cases[] = {
		{"four neighbours: (8 + 3 + 0 + 8 + 2) / 4 = 5", around, 159},
		{"horizontal: (8 + 3 + 1) / 2 = 6", around | 1u, 191},
		{"vertical: (0 + 8 + 1) / 2 = 4", around | 1u | 1u << 20, 128},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		const Bytes data = sameBlocks(c.modulation, colours);
		const Bytes out = decode(data, true, 16, 8);
		expectPixel(out, 16, 2, 1, Rgba{c.grey, c.grey, c.grey, 255});
	}

	// Pixel (7, 0) of block (0, 0) takes its right neighbour from block (1, 0) and the one above
	// from the bottom row of block (0, 1): (3 + 8 + 8 + 5 + 2) / 4 = 6.
	Bytes data(4 * 8);
	putBlock(data, morton(0, 0, 2, 2), 1u << 6 | 2u << 14, colours); // (6, 0) value 1, (7, 1) value 2
	putBlock(data, morton(1, 0, 2, 2), 2u, colours);                  // (0, 0): bit 1 gives value 3
	putBlock(data, morton(0, 1, 2, 2), 3u << 30, colours);            // (7, 3) value 3
	putBlock(data, morton(1, 1, 2, 2), 0, colours);
	const Bytes out = decode(data, true, 16, 8);
	expectPixel(out, 16, 7, 0, Rgba{191, 191, 191, 255});
}
