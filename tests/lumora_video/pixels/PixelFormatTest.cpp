/*
 * Checks the pixel format tables and the functions that read them. The first two tests loop over
 * the name and descriptor tables up to UNKNOWN, so a format added below UNKNOWN is checked without
 * editing them. The others pin chosen inputs for pitch, image size, mask lookup, byte swapping and
 * swizzling, mainly where rounding, a minimum size or 32-bit overflow decides the result. No test
 * leaves state behind for another.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "lumora/video/EPixelFormat.h"

namespace pixel_format_test
{

using namespace lumora::video;
using namespace lumora::video::pixel_format;

namespace
{

// The cast also admits numbers that are no listed format, such as the 200 used for the unknown
// name.
E_PIXEL_FORMAT fmt(std::uint32_t i) { return (E_PIXEL_FORMAT)i; }

bool isStencil(E_PIXEL_FORMAT f) { return f == STENCIL1 || f == STENCIL4 || f == STENCIL8; }

} // namespace

TEST(PixelFormat, NameTableHoldsEveryFormatAndUnknownPrintsAsUnknown)
{
	// The null pointer only selects the overload by its type; the table it returns ends with a
	// null entry, which stops the count below.
	const char* const* names = getStringsInternal((E_PIXEL_FORMAT*)nullptr);
	std::uint32_t count = 0;
	while (names[count])
		++count;
	EXPECT_EQ(count, (std::uint32_t)UNKNOWN);
	EXPECT_STREQ(names[L8], "L8");
	EXPECT_STREQ(names[R8G8B8A8], "R8G8B8A8");
	EXPECT_STREQ(names[COMPRESSED_RGBA_PVRTC_4BPP], "COMPRESSED_RGBA_PVRTC_4BPP");
	EXPECT_STREQ(names[STENCIL8], "STENCIL8");
	EXPECT_STREQ(getPixelFormatName(UNKNOWN), "unknown");
	EXPECT_STREQ(getPixelFormatName(fmt(200)), "unknown");
	EXPECT_STREQ(getPixelFormatName(A2B10G10R10), "A2B10G10R10");
}

// Catches typing slips in the table: each channel's mask must be its bits at its shift, sizes
// agree, and the flags match the channels.
TEST(PixelFormat, DescriptorsAreSelfConsistent)
{
	for (std::uint32_t i = 0; i < UNKNOWN; ++i)
	{
		const E_PIXEL_FORMAT f = fmt(i);
		const SPixelFormatDesc& d = getDesc(f);
		SCOPED_TRACE(getPixelFormatName(f));
		// For a block format the unit is a whole block: DXT1 has 8 bytes for 4x4 pixels at 4 bits
		// each, so 8 * 8 equals 4 * 4 * 4.
		if (isBlockFormat(f))
		{
			EXPECT_TRUE(d.Flags & EPFF_COMPRESSED);
			EXPECT_EQ(d.BytesPerUnit * 8, d.BitsPerPixel * d.BlockWidth * d.BlockHeight);
			continue;
		}
		EXPECT_FALSE(d.Flags & EPFF_COMPRESSED);
		EXPECT_EQ(d.BlockWidth * d.BlockHeight * d.BlockDepth, 1);
		EXPECT_EQ((d.ChannelBits[3] > 0), (d.Flags & EPFF_ALPHA) != 0);
		// Stencil and float formats stop here, so the size and mask rules below are checked for
		// the other uncompressed formats only.
		if (isStencil(f) || (d.Flags & EPFF_FLOAT))
			continue;
		EXPECT_EQ(d.BytesPerUnit * 8u, d.BitsPerPixel);
		for (int c = 0; c < 4; ++c)
		{
			// A channel of 5 bits at shift 11 gives (32 - 1) << 11 = 0xF800, and a channel of no
			// bits gives 0. The 64-bit one keeps the shift defined for a 32-bit channel.
			const std::uint64_t expected = ((1ull << d.ChannelBits[c]) - 1) << d.ChannelShifts[c];
			EXPECT_EQ(d.Masks[c], expected) << "channel " << c;
		}
	}
	EXPECT_EQ(getDesc(UNKNOWN).BytesPerUnit, 0);
	EXPECT_EQ(getDesc(STENCIL1).Masks[0], 0xFFFFFFFEu);
	EXPECT_EQ(getDesc(STENCIL8).Masks[0], 0xFFFFFFF0u);
	EXPECT_EQ(getDesc(DEPTH24).ChannelBytes[0], 0);
	EXPECT_EQ(getDesc(COMPRESSED_RGB_PVRTC_2BPP).MinSizeInBytes, 32);
}

struct PitchCase
{
	E_PIXEL_FORMAT format;
	std::uint32_t width;
	std::uint32_t pitch;
};

TEST(PixelFormat, PitchRoundsBlocksUpAndDropsPartialBytes)
{
	// Width is first rounded up to whole blocks, so 9 pixels of an 8-pixel-wide PVRTC block take
	// two blocks of 8 bytes. Bits are then rounded down to bytes: 7 stencil bits give 0. The last
	// case needs 0x40000000 * 16 = 2^34 bytes.
	const PitchCase cases[] = {
		{R8G8B8, 5, 15},
		{COMPRESSED_RGB_S3TC_DXT1, 5, 16}, // two blocks of 8 bytes
		{COMPRESSED_RGB_PVRTC_2BPP, 9, 16},
		{STENCIL1, 7, 0},
		{STENCIL1, 8, 1},
		{RGBA32F, 3, 48},
		{UNKNOWN, 10, 0},
		{RGBA32F, 0x40000000u, 0xFFFFFFFFu}, // does not fit: saturates instead of wrapping
	};
	for (const PitchCase& c : cases)
		EXPECT_EQ(computePitch(c.format, c.width), c.pitch) << getPixelFormatName(c.format) << " width " << c.width;
}

struct SizeCase
{
	const char* name;
	std::uint32_t got;
	std::uint32_t expected;
};

TEST(PixelFormat, SizesApplyTheMinimumPerSliceAndLevel)
{
	// Level 2 of 64x64 is 16x16: 16 rows of 64 bytes make 1024, or 4096 when each row keeps level
	// 0's 256 bytes. The PVRTC 2bpp slice of 8x8 holds only 16 bytes, so the 32-byte minimum must
	// be applied before multiplying by 3 slices; applied to the total of 48 it would change
	// nothing.
	const SizeCase cases[] = {
		{"PVRTC 4bpp 64x64 level 4 is the minimum", computeMipmapSizeInBytes(COMPRESSED_RGB_PVRTC_4BPP, 64, 64, 4, false), 32},
		{"level 40 is 1x1", computeMipmapSizeInBytes(R8G8B8A8, 64, 64, 40, false), 4},
		{"level 40 of DXT1 is one block", computeMipmapSizeInBytes(COMPRESSED_RGB_S3TC_DXT1, 64, 64, 40, false), 8},
		{"RGBA 64x64 level 2", computeMipmapSizeInBytes(R8G8B8A8, 64, 64, 2, false), 1024},
		{"uniform pitch keeps 256-byte rows", computeMipmapSizeInBytes(R8G8B8A8, 64, 64, 2, true), 4096},
		{"3D level 1 halves depth", computeMipmapSizeInBytes(R8G8B8A8, 8, 8, 4, 1, false), 4 * 4 * 4 * 2},
		{"3D level 5 keeps one slice", computeMipmapSizeInBytes(R8G8B8A8, 8, 8, 4, 5, false), 4},
		{"PVRTC 2bpp 8x8x3 is 32 per slice", computeSizeInBytes(COMPRESSED_RGBA_PVRTC_2BPP, 8, 8, 3), 96},
		{"block rows round up", computeSizeInBytes(COMPRESSED_RGBA_S3TC_DXT5, 5, 5, 1), 64},
		{"unknown is empty", computeSizeInBytes(UNKNOWN, 8, 8, 1), 0},
		{"overflow saturates", computeSizeInBytes(R8G8B8A8, 65536, 65536, 1), 0xFFFFFFFFu},
		{"depth overflow saturates", computeSizeInBytes(R8G8B8A8, 1024, 1024, 4096), 0xFFFFFFFFu},
	};
	for (const SizeCase& c : cases)
		EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(PixelFormat, GetFormatTakesTheFirstRecordWithTheMasks)
{
	EXPECT_EQ(getFormat(0xF800, 0x7E0, 0x1F, 0), R5G6B5);
	EXPECT_EQ(getFormat(0x7C00, 0x3E0, 0x1F, 0x8000), A1R5G5B5);
	EXPECT_EQ(getFormat(0xFF0000, 0xFF00, 0xFF, 0xFF000000), B8G8R8A8);
	EXPECT_EQ(getFormat(0xFF, 0xFF, 0xFF, 0), L8);
	EXPECT_EQ(getFormat(0xFF, 0, 0, 0), UNKNOWN);
	// All-zero masks are a valid query: they match the first record without masks, which is a
	// compressed format, and do not give UNKNOWN.
	EXPECT_EQ(getFormat(0, 0, 0, 0), COMPRESSED_RGB_S3TC_DXT1);
}

TEST(PixelFormat, SwapBytesReversesComponentsByStorageType)
{
	const std::uint8_t in[6] = {1, 2, 3, 4, 5, 6};
	std::uint8_t out[6];

	// The 0xEE fill makes bytes that the call leaves alone visible in the comparison.
	std::memset(out, 0xEE, sizeof out);
	EXPECT_TRUE(swapBytes(R5G6B5, in, 6, false, out));
	const std::uint8_t swapped16[6] = {2, 1, 4, 3, 6, 5};
	EXPECT_EQ(0, std::memcmp(out, swapped16, 6));

	std::memset(out, 0xEE, sizeof out);
	EXPECT_TRUE(swapBytes(DEPTH32, in, 6, false, out));
	const std::uint8_t swapped32[6] = {4, 3, 2, 1, 0xEE, 0xEE}; // the tail is not written
	EXPECT_EQ(0, std::memcmp(out, swapped32, 6));

	std::memset(out, 0xEE, sizeof out);
	// A refused swap returns false and must leave the output untouched, so a caller cannot count
	// on a plain copy having been made.
	EXPECT_FALSE(swapBytes(R8G8B8A8, in, 6, false, out));
	EXPECT_FALSE(swapBytes(R5G6B5, in, 6, true, out));
	EXPECT_FALSE(swapBytes(COMPRESSED_RGBA_PVRTC_4BPP, in, 6, false, out));
	for (std::uint8_t b : out)
		EXPECT_EQ(b, 0xEE);

	// Source and destination may be the same buffer. Four bytes are half an RGBA16F pixel, yet
	// both 16-bit components are swapped, giving 2, 1, 4, 3.
	std::uint8_t same[4] = {1, 2, 3, 4};
	EXPECT_TRUE(swapBytes(RGBA16F, same, 4, false, same));
	EXPECT_EQ(same[0], 2);
	EXPECT_EQ(same[3], 3);
}

TEST(PixelFormat, SwizzleTableMapsDestinationBytesToSourceBytes)
{
	// Entry i is the source byte for destination byte i; 9 marks entries that were not written.
	// The explicit length in the string comparison is needed because the table contains a zero
	// byte.
	std::uint8_t t[4] = {9, 9, 9, 9};
	computeRelativeSwizzleTable(R8G8B8A8, B8G8R8A8, t);
	EXPECT_EQ(std::string(t, t + 4), std::string("\2\1\0\3", 4));

	std::uint8_t u[4] = {9, 9, 9, 9};
	computeRelativeSwizzleTable(R8G8B8, R8G8B8A8, u);
	EXPECT_EQ(std::string(u, u + 4), std::string("\0\1\2\11", 4)); // alpha entry left as it was

	std::uint8_t v[4] = {9, 9, 9, 9};
	computeRelativeSwizzleTable(A8R8G8B8, A8L8, v); // luminance takes red only, alpha from alpha
	EXPECT_EQ(v[1], 1);
	EXPECT_EQ(v[0], 0);
	EXPECT_EQ(v[2], 9);
}

} // namespace pixel_format_test
