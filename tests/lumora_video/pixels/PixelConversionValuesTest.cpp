/*
 * Pins the conversion to exact bytes: single pixels for many format pairs, then row order,
 * pitches, refusals, empty images and palettized input. Small images with recognisable bytes go
 * through convert or unpackPalettized, and the result is compared with a written table or with the
 * source rows rearranged. Destinations are often prefilled with a marker byte, so a write outside
 * the expected range or before a refusal shows up. The last two tests check the fast byte loops
 * against the bit-field conversion and run through every R5G6B5 value.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/core/ProcessBuffer.h"
#include "lumora/video/PixelConversion.h"

namespace pixel_conversion_values_test
{

using namespace lumora::video;
using namespace lumora::video::pixel_format;

namespace
{

using Bytes = std::vector<std::uint8_t>;

// One pixel before and after conversion, as bytes in memory order. Packed formats therefore start
// with their low byte: 0x8410 is written {0x10, 0x84}.
struct ValueCase
{
	const char* name;
	E_PIXEL_FORMAT src;
	Bytes in;
	E_PIXEL_FORMAT dst;
	Bytes out;
};

std::string hex(const Bytes& b)
{
	std::string s;
	// Holds two digits, a space and the terminator, so each byte adds three characters and the
	// result ends in a space, which expected strings must include.
	char part[4];
	for (std::uint8_t v : b)
	{
		std::snprintf(part, sizeof part, "%02X ", v);
		s += part;
	}
	return s;
}

Bytes convertOnePixel(E_PIXEL_FORMAT src, const Bytes& in, E_PIXEL_FORMAT dst, bool& ok)
{
	// The marker fill makes a byte that convert leaves alone visible as A5 instead of a plausible
	// 0.
	Bytes out(getDesc(dst).BytesPerUnit, 0xA5);
	ok = convert(src, in.data(), 0, dst, out.data(), 0, 1, 1, false);
	return out;
}

} // namespace

TEST(PixelConversionValues, SupportedPairsGiveTheirValues)
{
	// Two cases traced. R5G6B5 0x8410 splits into 16, 32 and 16; 16 widens to 16 << 3 | 16 >> 2 =
	// 0x84 and 32 to 32 << 2 | 32 >> 4 = 0x82. For R8G8B8 {0xFF, 0x80, 0x01} to A2B10G10R10 the
	// channels become 0x3FF, 0x202 and 0x004, and with alpha 3 on top the word is 0xC0480BFF,
	// stored low byte first.
	const ValueCase cases[] = {
		{"565 white widens by repeating bits", R5G6B5, {0xFF, 0xFF}, R8G8B8A8, {0xFF, 0xFF, 0xFF, 0xFF}},
		{"565 0x8410", R5G6B5, {0x10, 0x84}, R8G8B8A8, {0x84, 0x82, 0x84, 0xFF}},
		{"565 to three bytes", R5G6B5, {0x10, 0x84}, R8G8B8, {0x84, 0x82, 0x84}},
		{"8888 narrows to 565", R8G8B8A8, {0xFF, 0x80, 0x08, 0x00}, R5G6B5, {0x01, 0xFC}},
		{"grey to L8", R8G8B8A8, {128, 128, 128, 255}, L8, {127}},
		{"red to L8", R8G8B8A8, {255, 0, 0, 255}, L8, {76}},
		{"565 to A8L8: alpha 255 in byte 0, luminance in byte 1", R5G6B5, {0xFF, 0xFF}, A8L8, {0xFF, 0xFF}},
		{"alpha carried into L8A8", A8R8G8B8, {0x40, 0, 0, 0}, L8A8, {0x00, 0x40}},
		{"4-bit alpha widened into A8L8", A4R4G4B4, {0x00, 0x50}, A8L8, {0x55, 0x00}},
		{"colour to L16", R8G8B8A8, {255, 255, 255, 255}, L16, {0xFF, 0xFF}},
		{"L8 to L16 is L x 257", L8, {0x80}, L16, {0x80, 0x80}},
		{"L16 to L8 keeps the high byte", L16, {0x34, 0x12}, L8, {0x12}},
		{"A8L8 to L16 is L x 257", A8L8, {0x40, 0x90}, L16, {0x90, 0x90}},
		{"A8L8 to L8A8 exchanges bytes", A8L8, {0x40, 0x90}, L8A8, {0x90, 0x40}},
		{"R8G8B8 gains opaque alpha", R8G8B8, {1, 2, 3}, R8G8B8A8, {1, 2, 3, 0xFF}},
		{"B8G8R8 gains opaque alpha", B8G8R8, {1, 2, 3}, R8G8B8A8, {3, 2, 1, 0xFF}},
		{"RGBA drops alpha by gather", R8G8B8A8, {1, 2, 3, 4}, R8G8B8, {1, 2, 3}},
		{"RGBA to BGRA swaps", R8G8B8A8, {1, 2, 3, 4}, B8G8R8A8, {3, 2, 1, 4}},
		{"ARGB to RGB gathers", A8R8G8B8, {4, 1, 2, 3}, R8G8B8, {1, 2, 3}},
		{"L8 to RGB repeats luminance", L8, {0x33}, R8G8B8, {0x33, 0x33, 0x33}},
		{"A8 fills every channel", A8, {0x7F}, R8G8B8A8, {0x7F, 0x7F, 0x7F, 0x7F}},
		{"L8 gains opaque alpha", L8, {0x33}, R8G8B8A8, {0x33, 0x33, 0x33, 0xFF}},
		{"RGBA to A8 keeps alpha", R8G8B8A8, {1, 2, 3, 0x99}, A8, {0x99}},
		{"4444 to 8888 repeats nibbles", A4R4G4B4, {0x34, 0x12}, A8R8G8B8, {0x11, 0x22, 0x33, 0x44}},
		{"4444 full to 8888", A4R4G4B4, {0xFF, 0xFF}, A8R8G8B8, {0xFF, 0xFF, 0xFF, 0xFF}},
		{"4 to 10 bits by table", R4G4B4A4, {0x21, 0x84}, A2B10G10R10, {0x22, 0x46, 0x84, 0x08}},
		{"1-bit alpha widened by table", A1R5G5B5, {0x00, 0x80}, R8G8B8A8, {0, 0, 0, 0xFF}},
		{"1-bit alpha clear", A1R5G5B5, {0xFF, 0x7F}, R8G8B8A8, {0xFF, 0xFF, 0xFF, 0x00}},
		{"8 to 10 bits repeats the top two", R8G8B8, {0xFF, 0x80, 0x01}, A2B10G10R10, {0xFF, 0x0B, 0x48, 0xC0}},
		{"depth widens with zero low bits", DEPTH16, {0x34, 0x12}, DEPTH24, {0x00, 0x00, 0x34, 0x12}},
		{"float RGBA to RGB gathers", RGBA32F, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, RGB32F,
		 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
		{"STENCIL8 to RGB: channels without a byte become 0", STENCIL8, {0x42}, R8G8B8, {0x42, 0, 0}},
	};
	for (const ValueCase& c : cases)
	{
		LogCapture log;
		bool ok = false;
		const Bytes out = convertOnePixel(c.src, c.in, c.dst, ok);
		EXPECT_TRUE(ok) << c.name << ": " << log.text();
		EXPECT_EQ(hex(out), hex(c.out)) << c.name;
	}
}

TEST(PixelConversionValues, SilentRefusalsLeaveTheDestination)
{
	// Starts as true, so the first false must come from the call.
	bool ok = true;
	LogCapture log;
	EXPECT_EQ(hex(convertOnePixel(A8L8, {1, 2}, L8, ok)), "A5 ");
	EXPECT_FALSE(ok);
	EXPECT_EQ(hex(convertOnePixel(STENCIL4, {1}, R8G8B8A8, ok)), "A5 A5 A5 A5 ");
	EXPECT_FALSE(ok);
	// Counts messages of every level, since a silent refusal may not even warn.
	EXPECT_EQ(log.count(), 0u);
}

namespace
{

// A w x h image whose byte i of row y is y * 16 + i.
Bytes rowsImage(std::uint32_t pitch, std::uint32_t rows)
{
	// At the sizes used here no two bytes of an image are equal (row 2, byte 3 is 35), so a row or
	// byte that lands in the wrong place is noticed.
	Bytes b(pitch * rows);
	for (std::uint32_t y = 0; y < rows; ++y)
		for (std::uint32_t i = 0; i < pitch; ++i)
			b[y * pitch + i] = (std::uint8_t)(y * 16 + i);
	return b;
}

Bytes row(const Bytes& image, std::uint32_t pitch, std::uint32_t y, std::uint32_t length)
{
	// A length below the pitch leaves the row's padding out of the comparison.
	return Bytes(image.begin() + y * pitch, image.begin() + y * pitch + length);
}

} // namespace

TEST(PixelConversionValues, SameFormatCopiesAndFlipsRows)
{
	const Bytes src = rowsImage(8, 3);
	Bytes dst(8 * 3, 0);
	ASSERT_TRUE(convert(R8G8B8A8, src.data(), 8, R8G8B8A8, dst.data(), 8, 2, 3, false));
	EXPECT_EQ(dst, src);
	// Reuses the buffer of the upright copy. Row 1 of the three is its own mirror, so rows 0 and 2
	// are the ones that must change.
	ASSERT_TRUE(convert(R8G8B8A8, src.data(), 8, R8G8B8A8, dst.data(), 8, 2, 3, true));
	for (std::uint32_t y = 0; y < 3; ++y)
		EXPECT_EQ(row(dst, 8, y, 8), row(src, 8, 2 - y, 8));

	// Wider pitches copy row by row and leave the padding alone.
	Bytes padded(12 * 3, 0xEE);
	// Each 8-byte row goes into a 12-byte one, so a single copy of the whole block would put row 1
	// at byte 8 instead of 12.
	ASSERT_TRUE(convert(R8G8B8A8, src.data(), 8, R8G8B8A8, padded.data(), 12, 2, 3, false));
	for (std::uint32_t y = 0; y < 3; ++y)
	{
		EXPECT_EQ(row(padded, 12, y, 8), row(src, 8, y, 8));
		EXPECT_EQ(padded[y * 12 + 8], 0xEE);
	}
}

TEST(PixelConversionValues, SameFormatBlockCopyTakesBlockRows)
{
	// 8 x 6 at 4 bits per pixel: two blocks a row, two block rows.
	const Bytes src = rowsImage(16, 3);
	// A height of 6 rounds up to two block rows of 16 bytes, 32 in all. The last 16 bytes are a
	// margin that must keep 0xEE.
	Bytes dst(48, 0xEE);
	ASSERT_TRUE(convert(COMPRESSED_RGBA_PVRTC_4BPP, src.data(), 0, COMPRESSED_RGBA_PVRTC_4BPP, dst.data(), 0, 8, 6, false));
	EXPECT_EQ(Bytes(dst.begin(), dst.begin() + 32), Bytes(src.begin(), src.begin() + 32));
	EXPECT_EQ(dst[32], 0xEE);
}

TEST(PixelConversionValues, InPlaceFlipExchangesRowsFromTheOutsideIn)
{
	const Bytes original = rowsImage(4, 5);
	Bytes image = original;
	// The two values are read before the flip and compared afterwards: swapping rows in place must
	// leave the process buffer's heap use and its excess setting as they were.
	const std::size_t heapBefore = lumora::core::getProcessBufferHeapUsedBytes();
	const bool excessBefore = lumora::core::isProcessBufferHeapExcessEnabled();
	ASSERT_TRUE(convert(R8G8B8A8, image.data(), 4, R8G8B8A8, image.data(), 4, 1, 5, true));
	// Rows 0 and 4 and rows 1 and 3 change places, while row 2 stays in the middle.
	for (std::uint32_t y = 0; y < 5; ++y)
		EXPECT_EQ(row(image, 4, y, 4), row(original, 4, 4 - y, 4)) << "row " << y;
	EXPECT_EQ(lumora::core::getProcessBufferHeapUsedBytes(), heapBefore);
	EXPECT_EQ(lumora::core::isProcessBufferHeapExcessEnabled(), excessBefore);
}

// A pitch of 0 stands for the format's natural pitch, inPlace passes the source buffer as
// destination too, and message may be just a part of the logged text.
struct RefusalCase
{
	const char* name;
	E_PIXEL_FORMAT src;
	std::uint32_t srcPitch;
	E_PIXEL_FORMAT dst;
	std::uint32_t dstPitch;
	bool inPlace;
	bool flip;
	const char* message;
};

TEST(PixelConversionValues, RefusalsNameTheirReason)
{
	// The natural pitches for the 4-pixel rows of the second in-place case are 12 and 16 bytes, so
	// it is refused although neither pitch is given. The case after it has equal pixel sizes and
	// fails on the explicit 16 and 32.
	const RefusalCase cases[] = {
		{"flip of blocks", COMPRESSED_RGB_PVRTC_4BPP, 0, COMPRESSED_RGB_PVRTC_4BPP, 0, false, true,
		 "flipping compressed pixel format not supported"},
		{"same format in place, other pitch", R8G8B8A8, 16, R8G8B8A8, 32, true, false,
		 "Bad conversion parameters: in-place conversion with different pitch"},
		{"different formats in place, other natural pitch", R8G8B8, 0, R8G8B8A8, 0, true, false,
		 "in place conversion with different format pitches not supported"},
		{"different formats in place, other pitch", B8G8R8A8, 16, R8G8B8A8, 32, true, false,
		 "in place conversion with different format pitches not supported"},
		{"block destination names it", R8G8B8A8, 0, COMPRESSED_RGBA_S3TC_DXT5, 0, false, false,
		 "Compressed destination format not supported: COMPRESSED_RGBA_S3TC_DXT5"},
		{"PVRTC with another pitch", COMPRESSED_RGB_PVRTC_4BPP, 64, R8G8B8A8, 0, false, false,
		 "decompressing PVRTC formats with non \"natural\" pitch size not supported"},
		{"A8 to luminance", A8, 0, L8, 0, false, false, "conversion to luminance from float format not implemented yet"},
		{"float widening", RGB32F, 0, RGBA32F, 0, false, false, "handling floating point conversion"},
	};
	for (const RefusalCase& c : cases)
	{
		Bytes src(256, 1), dst(256, 0xA5);
		void* out = c.inPlace ? static_cast<void*>(src.data()) : static_cast<void*>(dst.data());
		// Copies whichever buffer the call could write to, so the last check covers in-place cases
		// as well.
		const Bytes before = c.inPlace ? src : dst;
		LogCapture log;
		EXPECT_FALSE(convert(c.src, src.data(), c.srcPitch, c.dst, out, c.dstPitch, 4, 4, c.flip)) << c.name;
		EXPECT_TRUE(log.contains(c.message, lumora::ELL_ERROR)) << c.name << ": " << log.text();
		EXPECT_EQ(c.inPlace ? src : dst, before) << c.name << " wrote before refusing";
	}
}

TEST(PixelConversionValues, FlipInConversionReversesRows)
{
	const Bytes src = {1, 2, 3, 4, 5, 6}; // R8G8B8, 1 x 2
	Bytes dst(8, 0);
	// The flip happens within the format change: source row 4, 5, 6 comes out first, with its
	// opaque alpha added.
	ASSERT_TRUE(convert(R8G8B8, src.data(), 0, R8G8B8A8, dst.data(), 0, 1, 2, true));
	EXPECT_EQ(dst, (Bytes{4, 5, 6, 0xFF, 1, 2, 3, 0xFF}));
}

TEST(PixelConversionValues, ZeroSizeConvertsNothingAndSucceeds)
{
	Bytes dst(4, 0xA5);
	// An empty image is accepted before the source pointer is looked at, so null passes with width
	// 0 or height 0 but is refused for 1 x 1 below.
	EXPECT_TRUE(convert(R5G6B5, nullptr, 0, R8G8B8A8, dst.data(), 0, 0, 4, false));
	EXPECT_TRUE(convert(R5G6B5, nullptr, 0, R8G8B8A8, dst.data(), 0, 4, 0, true));
	EXPECT_EQ(dst, Bytes(4, 0xA5));
	LogCapture log;
	EXPECT_FALSE(convert(R5G6B5, nullptr, 0, R8G8B8A8, dst.data(), 0, 1, 1, false));
	EXPECT_TRUE(log.contains("null pixel buffer"));
}

TEST(PixelConversionValues, UnpackPalettizedReadsIndicesHighBitsFirst)
{
	// As two-byte entries, entry i is {i, 0x10 + i}, so the output shows directly which index was
	// read.
	const std::uint8_t palette[16 * 2] = {0x00, 0x10, 0x01, 0x11, 0x02, 0x12, 0x03, 0x13, 0x04, 0x14, 0x05, 0x15,
	                                      0x06, 0x16, 0x07, 0x17, 0x08, 0x18, 0x09, 0x19, 0x0A, 0x1A, 0x0B, 0x1B,
	                                      0x0C, 0x1C, 0x0D, 0x1D, 0x0E, 0x1E, 0x0F, 0x1F};
	// 4 bits, width 3: indices 1, 2, 3 on row 0 and 4, 5, 6 on row 1 (each row starts a byte).
	const std::uint8_t src[4] = {0x12, 0x3F, 0x45, 0x6F};
	std::uint8_t dst[12] = {};
	// Byte 0x12 gives indices 1 and 2, and 0x3F gives 3. Its low F is padding and must not be read
	// as a fourth pixel, since the next row begins at the source pitch of 2.
	ASSERT_TRUE(unpackPalettized(src, 2, 4, R5G6B5, palette, dst, 6, 3, 2, false));
	const std::uint8_t expected[12] = {0x01, 0x11, 0x02, 0x12, 0x03, 0x13, 0x04, 0x14, 0x05, 0x15, 0x06, 0x16};
	EXPECT_EQ(0, std::memcmp(dst, expected, 12));

	// 1 bit, flipped: row 0 lands last.
	const std::uint8_t bits[2] = {0xA0, 0x40}; // 1 0 1 / 0 1 0
	std::uint8_t flipped[6] = {};
	// With L8 the same palette is read as single bytes, so index 0 gives 0x00 and index 1 gives
	// 0x10. Bits 1 0 1 of row 0 become 10 00 10 in the second output row.
	ASSERT_TRUE(unpackPalettized(bits, 1, 1, L8, palette, flipped, 3, 3, 2, true));
	const std::uint8_t expectedFlipped[6] = {0x00, 0x10, 0x00, 0x10, 0x00, 0x10};
	EXPECT_EQ(0, std::memcmp(flipped, expectedFlipped, 6));

	LogCapture log;
	// Neither 0 nor 3 is an accepted index width, and each must log its own error.
	EXPECT_FALSE(unpackPalettized(src, 2, 0, R5G6B5, palette, dst, 6, 3, 2, false));
	EXPECT_FALSE(unpackPalettized(src, 2, 3, R5G6B5, palette, dst, 6, 3, 2, false));
	EXPECT_EQ(log.count(lumora::ELL_ERROR), 2u);
	EXPECT_TRUE(log.contains("invalid bpp value: should be 1, 2, 4 or 8"));
	EXPECT_FALSE(unpackPalettized(src, 2, 4, R8G8B8, palette, dst, 6, 3, 2, false));
	EXPECT_TRUE(log.contains("palette format not supported: R8G8B8"));
	// Source and destination are the same buffer here, which is refused whatever the formats.
	EXPECT_FALSE(unpackPalettized(dst, 2, 4, R5G6B5, palette, dst, 6, 3, 2, false));
	EXPECT_TRUE(log.contains("in-place unpacking of palettized image not supported"));
	// Zero width succeeds without work, as it does in convert.
	EXPECT_TRUE(unpackPalettized(src, 2, 4, R5G6B5, palette, dst, 6, 0, 2, false));
}

// The byte-shuffle loops of the common pairs must give exactly what the bit-field conversion gives.
TEST(PixelConversionValues, FastByteLoopsMatchTheBitFieldConversion)
{
	const E_PIXEL_FORMAT formats[] = {L8, R8G8B8, B8G8R8, A8R8G8B8, B8G8R8A8, R8G8B8A8, A8B8G8R8};
	// Sized for four bytes per pixel. Three-byte formats fill 63 of the 84 bytes, and the rest
	// stays 0 in both results, so whole buffers can be compared.
	Bytes src(7 * 3 * 4);
	for (std::size_t i = 0; i < src.size(); ++i)
		src[i] = (std::uint8_t)(i * 37 + 11);
	for (E_PIXEL_FORMAT s : formats)
		for (E_PIXEL_FORMAT d : formats)
		{
			// L8 takes part as a source only, and equal formats are a plain copy without any byte
			// shuffling.
			if (s == d || d == L8)
				continue;
			Bytes viaConvert(7 * 3 * 4, 0), viaBitFields(7 * 3 * 4, 0);
			ASSERT_TRUE(convert(s, src.data(), 0, d, viaConvert.data(), 0, 7, 3, true));
			// Calls the bit-field routine directly with the same flip, so both routes have to
			// agree on row order as well as on channels.
			ASSERT_TRUE(pixel_format::detail::convertPackedPixels(s, src.data(), 0, d, viaBitFields.data(), 0, 7, 3, true));
			EXPECT_EQ(viaConvert, viaBitFields) << getPixelFormatName(s) << " -> " << getPixelFormatName(d);
		}
}

// Every 16-bit value: each channel widened by repeating its top bits, alpha opaque.
TEST(PixelConversionValues, EveryR5G6B5ValueWidensByBitRepetition)
{
	std::vector<std::uint16_t> src(65536);
	for (std::uint32_t v = 0; v < 65536; ++v)
		src[v] = static_cast<std::uint16_t>(v);
	Bytes dst(65536 * 4);
	// 256 x 256 pixels hold each of the 65,536 values once, with the pixel index equal to the
	// value.
	ASSERT_TRUE(convert(R5G6B5, src.data(), 0, R8G8B8A8, dst.data(), 0, 256, 256, false));
	for (std::uint32_t v = 0; v < 65536; ++v)
	{
		// For v = 0x1234 the fields are 2, 17 and 20, which widen to 16, 69 and 165.
		const std::uint32_t r = v >> 11, g = (v >> 5) & 63, b = v & 31;
		const Bytes expected = {std::uint8_t(r << 3 | r >> 2), std::uint8_t(g << 2 | g >> 4), std::uint8_t(b << 3 | b >> 2),
								0xFF};
		// Comparing as hex text prints both pixels on a mismatch, and the assertion stops at the
		// first bad value instead of reporting thousands.
		ASSERT_EQ(hex(Bytes(dst.begin() + v * 4, dst.begin() + v * 4 + 4)), hex(expected)) << v;
	}
}

} // namespace pixel_conversion_values_test
