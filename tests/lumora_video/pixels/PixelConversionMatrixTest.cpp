/*
 * Runs the pixel conversion over pairs of formats and compares it with a small model of its rules.
 * The model, expectedOutcome, predicts success, a silent refusal or a named error from the format
 * descriptions, and the first test holds each answer, log and destination buffer against it. The
 * later tests need no expected pixel values: they convert the same pattern along two routes, in
 * place against separate buffers and whole images against single pixels, and demand equal bytes.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/video/PixelConversion.h"

namespace pixel_conversion_matrix_test
{

using namespace lumora::video;
using namespace lumora::video::pixel_format;

namespace
{

// Casts without a range check, which lets a test build values that the enumeration lacks.
E_PIXEL_FORMAT fmt(std::uint32_t i) { return (E_PIXEL_FORMAT)i; }

// What convert answers for a pair, by the rules in their order.
enum EOutcome
{
	OK,
	SILENT,        // false without a message
	COMPRESSED_DST,
	LUMINANCE,
	FLOAT,
	UNKNOWN_FORMAT
};

// Gives null for OK and SILENT, so a caller must sort those two out before searching the log for
// the text.
const char* messageOf(EOutcome o)
{
	switch (o)
	{
	case COMPRESSED_DST: return "Compressed destination format not supported";
	case LUMINANCE: return "conversion to luminance from float format not implemented yet";
	case FLOAT:
		return "handling floating point conversion (except swizzle from RGBA to RGB with same component type) not "
		       "implemented yet";
	case UNKNOWN_FORMAT: return "unknown pixel format";
	default: return nullptr;
	}
}

// Storage widths as the conversion's own table lists them; 0 for none.
int storageBits(E_PIXEL_FORMAT f)
{
	// DEPTH24 counts as 32 bits here. Formats that fall to 0, such as STENCIL4 and the float
	// formats, cannot take the bit-field route, which turns into a refusal in expectedOutcome.
	switch (f)
	{
	case L8: case A8: case STENCIL8: return 8;
	case L16: case A8L8: case L8A8: case R5G6B5: case A4R4G4B4: case R4G4B4A4: case A1R5G5B5: case R5G5B5A1:
	case DEPTH16: return 16;
	case R8G8B8: case B8G8R8: case A8R8G8B8: case B8G8R8A8: case R8G8B8A8: case A8B8G8R8: case A2B10G10R10:
	case DEPTH24: case DEPTH32: case DEPTH24_STENCIL8: return 32;
	default: return 0;
	}
}

bool isFloat(E_PIXEL_FORMAT f) { return f == RGB16F || f == RGBA16F || f == RGB32F || f == RGBA32F; }

// Predicts the answer by testing the rules in the order convert applies them; the first match
// decides, so moving a rule changes which error a pair reports.
EOutcome expectedOutcome(E_PIXEL_FORMAT s, E_PIXEL_FORMAT d)
{
	const SPixelFormatDesc& sd = getDesc(s);
	const SPixelFormatDesc& dd = getDesc(d);
	// Comes first so that a block format copied to itself succeeds, although the next rule refuses
	// other conversions into blocks. UNKNOWN to UNKNOWN also counts as a copy.
	if (s == d)
		return OK;
	if (isBlockFormat(d))
		return COMPRESSED_DST;
	if (s == UNKNOWN || d == UNKNOWN)
		return UNKNOWN_FORMAT;
	// Compressed sources are decoded to 8-bit RGBA first.
	if (isPVRTCFormat(s) || isS3TCFormat(s))
		return expectedOutcome(R8G8B8A8, d);
	// A source without luminance needs at least 16 storage bits: R5G6B5 to L8 passes, while A8
	// with 8 bits and RGBA32F with 0 get the luminance error.
	if ((dd.Flags & EPFF_LUMINANCE) && !(sd.Flags & EPFF_LUMINANCE))
		return storageBits(s) >= 16 ? OK : LUMINANCE;
	// Channels can be picked out byte by byte when both sides share a component type, neither is
	// packed, and the target asks for no alpha that the source lacks. A8 is kept out on either
	// side.
	const bool gather = sd.ComponentType == dd.ComponentType && !(sd.Flags & EPFF_PACKED) && !(dd.Flags & EPFF_PACKED) &&
	                    (!(dd.Flags & EPFF_ALPHA) || (sd.Flags & EPFF_ALPHA)) && s != A8 && d != A8;
	// Gathering into a single channel is refused without a message, as with A8L8 to L8.
	if (gather)
		return dd.ChannelCount >= 2 ? OK : SILENT;
	// Stands after the gather rule, so RGBA32F to RGB32F is already accepted, while RGB32F to
	// RGBA32F lacks alpha and ends here.
	if (isFloat(s) || isFloat(d))
		return FLOAT;
	if (!storageBits(s) || !storageBits(d))
		return SILENT;
	return OK;
}

constexpr std::uint32_t W = 8;
constexpr std::uint32_t H = 8;
constexpr std::size_t BUFFER = W * H * 16 + 64; // room for the largest format and a canary tail

std::vector<std::uint8_t> patternBytes(std::size_t n, std::uint32_t seed)
{
	// The same seed gives the same bytes, so a failure repeats. Bits 16 to 23 of the state are
	// used because the low bits of such a generator repeat after short periods.
	std::vector<std::uint8_t> v(n);
	std::uint32_t x = seed * 2654435761u + 1;
	for (auto& b : v)
	{
		x = x * 1103515245u + 12345u;
		b = (std::uint8_t)(x >> 16);
	}
	return v;
}

std::uint32_t destinationBytes(E_PIXEL_FORMAT d, std::uint32_t w, std::uint32_t h)
{
	// Block formats store rows of blocks, so pitch times pixel height would overstate their size.
	return isBlockFormat(d) ? computeSizeInBytes(d, w, h, 1) : computePitch(d, w) * h;
}

} // namespace

// Every pair of formats: the answer, the message, and no byte written outside the destination
// (nor any at all when refused).
TEST(PixelConversionMatrix, EveryPairAnswersAndLogsAsTheRulesSay)
{
	const std::vector<std::uint8_t> source = patternBytes(BUFFER, 7);
	// The bound is inclusive here, unlike in the tests below, so UNKNOWN itself is tried on both
	// sides.
	for (std::uint32_t si = 0; si <= UNKNOWN; ++si)
	{
		for (std::uint32_t di = 0; di <= UNKNOWN; ++di)
		{
			const E_PIXEL_FORMAT s = fmt(si), d = fmt(di);
			SCOPED_TRACE(std::string(getPixelFormatName(s)) + " -> " + getPixelFormatName(d));
			std::vector<std::uint8_t> dst(BUFFER, 0xA5);
			LogCapture log;
			const bool result = convert(s, source.data(), 0, d, dst.data(), 0, W, H, false);
			const EOutcome expected = expectedOutcome(s, d);
			ASSERT_EQ(result, expected == OK) << log.text();
			if (expected == OK || expected == SILENT)
			{
				EXPECT_EQ(log.count(lumora::ELL_ERROR), 0u) << log.text();
			}
			else
			{
				EXPECT_TRUE(log.contains(messageOf(expected), lumora::ELL_ERROR)) << log.text();
			}
			if (expected == COMPRESSED_DST)
			{
				EXPECT_TRUE(log.contains(getPixelFormatName(d))) << log.text();
			}
			// The warning depends on the source being decoded, not on the final answer: PVRTC to
			// RGBA32F still logs it and then fails with the float error.
			const bool slowPath = isPVRTCFormat(s) && s != d && d != R8G8B8A8 && !isBlockFormat(d) && d != UNKNOWN;
			EXPECT_EQ(log.contains("slow path decompression", lumora::ELL_WARNING), slowPath) << log.text();

			// A refused pair counts as 0 written bytes, so the whole buffer must still hold 0xA5.
			// For R8G8B8A8 the check starts at byte 8 * 4 * 8 = 256.
			const std::size_t written = result ? destinationBytes(d, W, H) : 0;
			for (std::size_t i = written; i < BUFFER; ++i)
				ASSERT_EQ(dst[i], 0xA5) << "byte " << i << " written";
		}
	}
}

TEST(PixelConversionMatrix, FormatValuesOutsideTheEnumerationAreRefused)
{
	std::uint8_t src[16] = {}, dst[16] = {};
	LogCapture log;
	// The bad value is tried once as source and once as destination, and each refusal must log one
	// error.
	EXPECT_FALSE(convert(fmt(37), src, 0, R8G8B8A8, dst, 0, 1, 1, false));
	EXPECT_FALSE(convert(R8G8B8A8, src, 0, fmt(0xFFFF), dst, 0, 1, 1, false));
	EXPECT_EQ(log.count(lumora::ELL_ERROR), 2u);
}

// In place (same buffer) gives what a separate buffer gives, with and without flip, for every
// pair that may run in place. 5 rows, so flips have a middle row.
TEST(PixelConversionMatrix, InPlaceEqualsSeparateBuffers)
{
	constexpr std::uint32_t w = 4, h = 5;
	int checked = 0;
	for (std::uint32_t si = 0; si < UNKNOWN; ++si)
	{
		for (std::uint32_t di = 0; di < UNKNOWN; ++di)
		{
			const E_PIXEL_FORMAT s = fmt(si), d = fmt(di);
			const std::uint32_t pitch = computePitch(s, w);
			// One buffer can serve both sides only if their rows are equally long, and block
			// formats are left to other tests.
			if (pitch != computePitch(d, w) || pitch == 0 || isBlockFormat(s) || isBlockFormat(d))
				continue;
			for (bool flip : {false, true})
			{
				SCOPED_TRACE(std::string(getPixelFormatName(s)) + " -> " + getPixelFormatName(d) + (flip ? " flipped" : ""));
				const std::vector<std::uint8_t> source = patternBytes(pitch * h, si * 64 + di);
				std::vector<std::uint8_t> separate(pitch * h, 0);
				LogCapture quiet;
				// Pairs that convert refuses are passed over; the count after the loops keeps the
				// test from succeeding with nearly everything skipped.
				if (!convert(s, source.data(), pitch, d, separate.data(), pitch, w, h, flip))
					continue;
				std::vector<std::uint8_t> inPlace = source;
				ASSERT_TRUE(convert(s, inPlace.data(), pitch, d, inPlace.data(), pitch, w, h, flip)) << quiet.text();
				EXPECT_EQ(inPlace, separate);
				++checked;
			}
		}
	}
	EXPECT_GT(checked, 100);
}

// Large images run through per-byte tables, single pixels through the per-pixel loops: for every
// pair the two must agree, separate and in place.
TEST(PixelConversionMatrix, WholeImagesGiveWhatEachPixelGivesAlone)
{
	constexpr std::uint32_t w = 32, h = 32;
	for (std::uint32_t si = 0; si < UNKNOWN; ++si)
	{
		for (std::uint32_t di = 0; di < UNKNOWN; ++di)
		{
			const E_PIXEL_FORMAT s = fmt(si), d = fmt(di);
			// Block formats are left out because a single pixel of theirs has no address of its
			// own.
			if (s == d || isBlockFormat(s) || expectedOutcome(s, d) != OK)
				continue;
			SCOPED_TRACE(std::string(getPixelFormatName(s)) + " -> " + getPixelFormatName(d));
			const std::uint32_t srcBytes = getDesc(s).BytesPerUnit, dstBytes = getDesc(d).BytesPerUnit;
			const std::vector<std::uint8_t> source = patternBytes(srcBytes * w * h, si * 64 + di);
			std::vector<std::uint8_t> whole(dstBytes * w * h, 0), alone(dstBytes * w * h, 0);
			ASSERT_TRUE(convert(s, source.data(), 0, d, whole.data(), 0, w, h, false));
			// Converts 1,024 images of 1 x 1, stepping each side by its own pixel size, so a
			// pixel's result cannot depend on its neighbours or on the image size.
			for (std::uint32_t i = 0; i < w * h; ++i)
				ASSERT_TRUE(convert(s, source.data() + i * srcBytes, 0, d, alone.data() + i * dstBytes, 0, 1, 1, false));
			ASSERT_EQ(whole, alone);
			if (srcBytes != dstBytes)
				continue;
			std::vector<std::uint8_t> inPlace = source;
			ASSERT_TRUE(convert(s, inPlace.data(), 0, d, inPlace.data(), 0, w, h, false));
			EXPECT_EQ(inPlace, alone);
		}
	}
}

} // namespace pixel_conversion_matrix_test
