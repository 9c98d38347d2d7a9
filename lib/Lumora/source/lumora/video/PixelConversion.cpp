/*
 * Turns pixel rows from one layout into another by taking the first path that suits the pair of
 * formats. convert checks formats, pitches and pointers, then tries plain copy, block decoding,
 * luminance, fixed byte shuffles, component moves and at last the bit-field path; that order
 * decides which path gets a pair. The two block decoders produce R8G8B8A8, straight into the
 * destination where its layout allows, else into a scratch buffer that goes through convert a
 * second time. unpackPalettized stands apart and expands palette indices by itself.
 */
#include "lumora/video/PixelConversion.h"

#include <cstring>

#include "memory/TrackedAllocator.h"
#include "lumora/core/ProcessBuffer.h"
#include "lumora/os/Printer.h"
#include "lumora/video/PVRTCDecompress.h"
#include "lumora/video/PixelConversionRows.h"

namespace lumora
{
namespace video
{
namespace pixel_format
{

namespace
{

using os::Printer;
using detail::readLE;
using detail::writeLE;

const char* const SCRATCH_TAG = "lib/Lumora/source/lumora/video/EPixelFormat";

bool fail(const char* text, const char* hint = nullptr)
{
	if (hint)
		Printer::log(text, hint, ELL_ERROR);
	else
		Printer::log(text, ELL_ERROR);
	return false;
}

bool isFloatFormat(E_PIXEL_FORMAT f) { return f == RGB16F || f == RGBA16F || f == RGB32F || f == RGBA32F; }

// ---- Same format -------------------------------------------------------------------------------

bool flipRowsInPlace(std::uint8_t* data, std::uint32_t pitch, std::uint32_t rowLength, std::uint32_t rows)
{
	// Nothing to swap with fewer than two rows. The test also keeps rows - 1 below from wrapping
	// round when rows is 0.
	if (rows < 2 || rowLength == 0)
		return true;
	// The setting is switched on for this one allocation and put back before the null test, so
	// neither outcome leaves it changed for other users of the process buffer.
	const bool excess = core::isProcessBufferHeapExcessEnabled();
	core::setProcessBufferHeapExcessEnabled(true);
	std::uint8_t* scratch = static_cast<std::uint8_t*>(core::allocProcessBuffer(rowLength));
	core::setProcessBufferHeapExcessEnabled(excess);
	if (!scratch)
		return fail("out of memory for a row of the in-place flip");
	// Rows are swapped in pairs from the outside in: with 5 rows the pairs are 0 and 4, then 1 and
	// 3, and row 2 stays.
	for (std::size_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom)
	{
		std::uint8_t* upper = data + top * pitch;
		std::uint8_t* lower = data + bottom * pitch;
		std::memcpy(scratch, upper, rowLength);
		std::memcpy(upper, lower, rowLength);
		std::memcpy(lower, scratch, rowLength);
	}
	core::releaseProcessBuffer(scratch);
	return true;
}

bool copySameFormat(E_PIXEL_FORMAT format, const void* src, std::uint32_t srcPitch, void* dst, std::uint32_t dstPitch,
                    std::uint32_t width, std::uint32_t height, bool flip)
{
	if (flip && isBlockFormat(format))
		return fail("flipping compressed pixel format not supported");
	const std::uint32_t rowLength = computePitch(format, width);
	const std::uint32_t rows = computeRowCount(format, height);
	// In one buffer the rows already lie where they belong, so only a flip has work to do. With
	// different pitches a row written at its new place could cover one not yet read.
	if (src == dst)
	{
		if (srcPitch != dstPitch)
			return fail("Bad conversion parameters", "in-place conversion with different pitch");
		return flip ? flipRowsInPlace(static_cast<std::uint8_t*>(dst), dstPitch, rowLength, rows) : true;
	}
	if (rows == 0 || rowLength == 0)
		return true;
	const std::uint8_t* in = static_cast<const std::uint8_t*>(src);
	std::uint8_t* out = static_cast<std::uint8_t*>(dst);
	if (!flip && srcPitch == rowLength && dstPitch == rowLength)
	{
		std::memcpy(out, in, (std::size_t)rows * rowLength);
		return true;
	}
	// Signed, so that a flipped copy can walk upwards while in moves forward: with 3 rows and a
	// pitch of 16, out takes the offsets 32, 16 and 0.
	std::ptrdiff_t step = (std::ptrdiff_t)dstPitch;
	if (flip)
	{
		out += (std::size_t)(rows - 1) * dstPitch;
		step = -step;
	}
	for (std::uint32_t y = 0; y < rows; ++y, in += srcPitch, out += step)
		std::memcpy(out, in, rowLength);
	return true;
}

// ---- Luminance from colour ---------------------------------------------------------------------

template <std::uint32_t SB, std::uint32_t DB, bool Wide>
struct SLuminanceOp
{
	static constexpr std::uint32_t FixedSrcBytes = SB;
	static constexpr std::uint32_t FixedDstBytes = DB;
	std::uint32_t Mask[4];
	std::uint32_t Shift[4];
	float Factor[3]; // red, green, blue weights over the channel maxima; 0 without green or blue
	float Scale;
	float Limit;
	std::uint32_t AlphaMul;
	std::uint32_t AlphaConst;
	std::uint32_t LumByte;
	std::uint32_t AlphaByte;
	bool HasAlpha;

	void operator()(const std::uint8_t* s, std::uint8_t* d) const
	{
		// The whole pixel is read before anything is written, which lets a two-byte source be
		// converted in place into a two-byte luminance format.
		const std::uint32_t v = readLE<SB>(s);
		const float r = (float)((v & Mask[0]) >> Shift[0]);
		const float g = (float)((v & Mask[1]) >> Shift[1]);
		const float b = (float)((v & Mask[2]) >> Shift[2]);
		// The factors already contain the division by the channel maximum, so l runs from 0 to
		// about 1. Full green of any width gives 0.59, which times 255 is 150.45 and is stored as
		// 150, since the cast cuts the fraction off.
		float l = g * Factor[1];
		l += r * Factor[0];
		l += b * Factor[2];
		float scaled = l * Scale;
		// Float sums of the weights may land a hair above 1.
		if (scaled > Limit)
			scaled = Limit;
		const std::uint32_t lum = (std::uint32_t)scaled;
		if constexpr (Wide)
		{
			writeLE<2>(d, lum);
		}
		else
		{
			const std::uint32_t a = ((v & Mask[3]) >> Shift[3]) * AlphaMul + AlphaConst;
			d[LumByte] = (std::uint8_t)lum;
			if (HasAlpha)
				d[AlphaByte] = (std::uint8_t)a;
		}
	}
};

template <std::uint32_t SB, std::uint32_t DB, bool Wide>
bool runLuminance(E_PIXEL_FORMAT srcFormat, const void* src, std::uint32_t srcPitch, E_PIXEL_FORMAT dstFormat, void* dst,
                  std::uint32_t dstPitch, std::uint32_t width, std::uint32_t height, bool flip)
{
	const SPixelFormatDesc& s = getDesc(srcFormat);
	const SPixelFormatDesc& d = getDesc(dstFormat);
	SLuminanceOp<SB, DB, Wide> op{};
	std::uint32_t maxima[4];
	for (int c = 0; c < 4; ++c)
	{
		op.Mask[c] = s.Masks[c];
		op.Shift[c] = s.ChannelShifts[c] & 31u;
		maxima[c] = s.Masks[c] >> op.Shift[c];
	}
	// The weights are set only when all three colours exist, which also rules out a division by 0.
	// Otherwise they keep the 0 from the initialisation above.
	if (maxima[EC_GREEN] && maxima[EC_BLUE] && maxima[EC_RED])
	{
		op.Factor[1] = 0.59f / (float)maxima[EC_GREEN];
		op.Factor[0] = 0.30f / (float)maxima[EC_RED];
		op.Factor[2] = 0.11f / (float)maxima[EC_BLUE];
	}
	op.Scale = Wide ? 65535.0f : 255.0f;
	op.Limit = op.Scale;
	// Integer scaling to 8 bits: 4-bit alpha has the maximum 15, so the factor is 17 and 15
	// becomes 255; 1-bit alpha gets the factor 255.
	if ((s.Flags & EPFF_ALPHA) && maxima[EC_ALPHA])
		op.AlphaMul = 255 / maxima[EC_ALPHA];
	else
		op.AlphaConst = 255;
	op.HasAlpha = (d.Flags & EPFF_ALPHA) != 0;
	op.LumByte = d.ChannelBytes[EC_RED] < DB ? d.ChannelBytes[EC_RED] : 0;
	op.AlphaByte = d.ChannelBytes[EC_ALPHA] < DB ? d.ChannelBytes[EC_ALPHA] : 0;
	return detail::runPixelRows(static_cast<const std::uint8_t*>(src), srcPitch, SB, static_cast<std::uint8_t*>(dst),
	                            dstPitch, DB, width, height, flip, op);
}

template <std::uint32_t SB>
bool convertToLuminanceFrom(E_PIXEL_FORMAT srcFormat, const void* src, std::uint32_t srcPitch, E_PIXEL_FORMAT dstFormat,
                            void* dst, std::uint32_t dstPitch, std::uint32_t width, std::uint32_t height, bool flip)
{
	// L16 has to be asked for first. By its size of two bytes it would reach the last call, which
	// stores luminance and alpha as separate bytes.
	if (dstFormat == L16)
		return runLuminance<SB, 2, true>(srcFormat, src, srcPitch, dstFormat, dst, dstPitch, width, height, flip);
	if (getDesc(dstFormat).BytesPerUnit == 1)
		return runLuminance<SB, 1, false>(srcFormat, src, srcPitch, dstFormat, dst, dstPitch, width, height, flip);
	return runLuminance<SB, 2, false>(srcFormat, src, srcPitch, dstFormat, dst, dstPitch, width, height, flip);
}

bool convertToLuminance(E_PIXEL_FORMAT srcFormat, const void* src, std::uint32_t srcPitch, E_PIXEL_FORMAT dstFormat,
                        void* dst, std::uint32_t dstPitch, std::uint32_t width, std::uint32_t height, bool flip)
{
	// Three-byte RGB counts as 32-bit storage in getStorageWidth, which is why it passes this test
	// and the switch below needs a case for 3 bytes.
	const detail::E_STORAGE_WIDTH storage = detail::getStorageWidth(srcFormat);
	const std::uint8_t dstType = getDesc(dstFormat).ComponentType;
	if ((storage != detail::ESW_16 && storage != detail::ESW_32) || (dstType != EPCT_U8 && dstType != EPCT_U16))
		return fail("conversion to luminance from float format not implemented yet");
	switch (getDesc(srcFormat).BytesPerUnit)
	{
	case 2: return convertToLuminanceFrom<2>(srcFormat, src, srcPitch, dstFormat, dst, dstPitch, width, height, flip);
	case 3: return convertToLuminanceFrom<3>(srcFormat, src, srcPitch, dstFormat, dst, dstPitch, width, height, flip);
	case 4: return convertToLuminanceFrom<4>(srcFormat, src, srcPitch, dstFormat, dst, dstPitch, width, height, flip);
	default: return fail("conversion to luminance from float format not implemented yet");
	}
}

// ---- Component gather --------------------------------------------------------------------------

template <std::uint32_t CS, std::uint32_t DC>
struct SGatherOp
{
	std::uint32_t Offset[DC]; // byte offset of each destination component's source component
	std::uint32_t Keep[DC];   // all ones, or 0 for a source channel without position of its own

	void operator()(const std::uint8_t* s, std::uint8_t* d) const
	{
		// All components are read before the first is written. convert allows src and dst to be
		// the same buffer, and swapping red and blue there would otherwise read a component that
		// has just been overwritten.
		std::uint32_t values[DC];
		for (std::uint32_t k = 0; k < DC; ++k)
			values[k] = readLE<CS>(s + Offset[k]) & Keep[k];
		for (std::uint32_t k = 0; k < DC; ++k)
			writeLE<CS>(d + k * CS, values[k]);
	}
};

template <std::uint32_t CS, std::uint32_t DC>
bool runGather(const std::uint8_t* table, const SPixelFormatDesc& s, const SPixelFormatDesc& d, const void* src,
               std::uint32_t srcPitch, void* dst, std::uint32_t dstPitch, std::uint32_t width, std::uint32_t height,
               bool flip)
{
	SGatherOp<CS, DC> op{};
	for (std::uint32_t k = 0; k < DC; ++k)
	{
		const std::uint32_t component = table[k];
		// An index beyond the source pixel yields 0 instead of data from the next pixel. With
		// 2-byte components in a 6-byte pixel, index 2 ends at byte 6 and is read from offset 4,
		// while index 3 would end at byte 8 and is masked out.
		const bool inside = (component + 1) * CS <= s.BytesPerUnit;
		op.Offset[k] = inside ? component * CS : 0;
		op.Keep[k] = inside ? 0xFFFFFFFFu : 0;
	}
	return detail::runPixelRows(static_cast<const std::uint8_t*>(src), srcPitch, s.BytesPerUnit,
	                            static_cast<std::uint8_t*>(dst), dstPitch, d.BytesPerUnit, width, height, flip, op);
}

template <std::uint32_t CS>
bool gatherBySize(const std::uint8_t* table, const SPixelFormatDesc& s, const SPixelFormatDesc& d, const void* src,
                  std::uint32_t srcPitch, void* dst, std::uint32_t dstPitch, std::uint32_t width, std::uint32_t height,
                  bool flip)
{
	// The destination must hold ChannelCount components of CS bytes.
	if (d.ChannelCount * CS > d.BytesPerUnit)
		return false;
	switch (d.ChannelCount)
	{
	case 2: return runGather<CS, 2>(table, s, d, src, srcPitch, dst, dstPitch, width, height, flip);
	case 3: return runGather<CS, 3>(table, s, d, src, srcPitch, dst, dstPitch, width, height, flip);
	case 4: return runGather<CS, 4>(table, s, d, src, srcPitch, dst, dstPitch, width, height, flip);
	default: return false; // one-channel destinations are not handled here, silently
	}
}

bool gatherComponents(E_PIXEL_FORMAT srcFormat, const void* src, std::uint32_t srcPitch, E_PIXEL_FORMAT dstFormat,
                      void* dst, std::uint32_t dstPitch, std::uint32_t width, std::uint32_t height, bool flip)
{
	const SPixelFormatDesc& s = getDesc(srcFormat);
	const SPixelFormatDesc& d = getDesc(dstFormat);
	std::uint8_t table[4] = {0, 0, 0, 0};
	computeRelativeSwizzleTable(srcFormat, dstFormat, table);
	// isGatherPair has made sure that both sides share this type. Half floats can use the 2-byte
	// case because bits are moved without being interpreted.
	switch (s.ComponentType)
	{
	case EPCT_U8: return gatherBySize<1>(table, s, d, src, srcPitch, dst, dstPitch, width, height, flip);
	case EPCT_U16:
	case EPCT_F16: return gatherBySize<2>(table, s, d, src, srcPitch, dst, dstPitch, width, height, flip);
	case EPCT_U32:
	case EPCT_F32: return gatherBySize<4>(table, s, d, src, srcPitch, dst, dstPitch, width, height, flip);
	default: return false;
	}
}

bool isGatherPair(E_PIXEL_FORMAT srcFormat, E_PIXEL_FORMAT dstFormat)
{
	const SPixelFormatDesc& s = getDesc(srcFormat);
	const SPixelFormatDesc& d = getDesc(dstFormat);
	// Packed formats are out because their channels are not whole components. A destination with
	// alpha needs a source with alpha, since the gather can only move what exists and has no way
	// to fill in an opaque value.
	return s.ComponentType == d.ComponentType && !(s.Flags & EPFF_PACKED) && !(d.Flags & EPFF_PACKED) &&
	       (!(d.Flags & EPFF_ALPHA) || (s.Flags & EPFF_ALPHA)) && srcFormat != A8 && dstFormat != A8;
}

// ---- PVRTC -------------------------------------------------------------------------------------

bool convertFromPVRTC(E_PIXEL_FORMAT srcFormat, const void* src, std::uint32_t srcPitch, E_PIXEL_FORMAT dstFormat,
                      void* dst, std::uint32_t dstPitch, std::uint32_t width, std::uint32_t height, bool flip)
{
	// PVRTCDecompress takes no pitch, so the source rows must lie at their natural distance.
	if (srcPitch != computePitch(srcFormat, width))
		return fail("decompressing PVRTC formats with non \"natural\" pitch size not supported");
	if (width == 0 || height == 0)
		return true;
	const bool twoBits = srcFormat == COMPRESSED_RGB_PVRTC_2BPP || srcFormat == COMPRESSED_RGBA_PVRTC_2BPP;
	if (!isPVRTCDecodableSize(width, height))
		return fail("PVRTC image sides must be powers of two up to 65536", getPixelFormatName(srcFormat));

	// Computed in 64 bits: a 32768 x 32768 image needs 4294967296 bytes, one more than the 32-bit
	// size given to MemAlloc can express, and would otherwise wrap to 0.
	const std::uint64_t decodedBytes = (std::uint64_t)width * height * 4;
	// The decoder is given no destination pitch, so it can fill dst only when the rows of dst are
	// tightly packed R8G8B8A8.
	const bool direct = dstFormat == R8G8B8A8 && (std::uint64_t)dstPitch == (std::uint64_t)width * 4;
	std::uint8_t* buffer = static_cast<std::uint8_t*>(dst);
	if (!direct)
	{
		Printer::log("slow path decompression",
		             "destination is not R8G8B8A8 or does not have the \"natural\" pitch of that format", ELL_WARNING);
		if (decodedBytes > 0xFFFFFFFFu)
			return fail("PVRTC image too large to decode", getPixelFormatName(srcFormat));
		buffer = static_cast<std::uint8_t*>(MemAlloc((std::uint32_t)decodedBytes, SCRATCH_TAG, __LINE__, EMK_ARRAY));
		if (!buffer)
			return fail("out of memory for PVRTC decompression", getPixelFormatName(srcFormat));
	}
	PVRTCDecompress(src, twoBits ? 1 : 0, (int)width, (int)height, buffer);
	bool result = true;
	// In the direct case buffer is dst, so a flip calls convert with the same format and pointer
	// on both sides and ends in flipRowsInPlace. In the scratch case the same call converts and
	// flips in one pass.
	if (!direct || flip)
		result = convert(R8G8B8A8, buffer, width * 4, dstFormat, dst, dstPitch, width, height, flip);
	if (!direct)
		MemFree(buffer, EMK_ARRAY);
	return result;
}

// ---- S3TC --------------------------------------------------------------------------------------

bool convertFromS3TC(E_PIXEL_FORMAT srcFormat, const void* src, std::uint32_t srcPitch, E_PIXEL_FORMAT dstFormat,
                     void* dst, std::uint32_t dstPitch, std::uint32_t width, std::uint32_t height, bool flip)
{
	if (srcPitch < computePitch(srcFormat, width))
		return fail("S3TC rows shorter than their blocks", getPixelFormatName(srcFormat));
	const bool direct = dstFormat == R8G8B8A8 && !flip;
	if (direct)
		return detail::decodeS3TC(srcFormat, src, srcPitch, static_cast<std::uint8_t*>(dst), dstPitch, width, height) ||
		       fail("S3TC destination rows too short", getPixelFormatName(dstFormat));
	const std::uint64_t decodedBytes = (std::uint64_t)width * height * 4;
	// The limit also keeps width * 4 within 32 bits in the calls below, since height is at least 1
	// here: convert has already returned for empty images.
	if (decodedBytes > 0xFFFFFFFFu)
		return fail("S3TC image too large to decode", getPixelFormatName(srcFormat));
	std::uint8_t* buffer = static_cast<std::uint8_t*>(MemAlloc((std::uint32_t)decodedBytes, SCRATCH_TAG, __LINE__, EMK_ARRAY));
	if (!buffer)
		return fail("out of memory for S3TC decompression", getPixelFormatName(srcFormat));
	bool result = detail::decodeS3TC(srcFormat, src, srcPitch, buffer, width * 4, width, height);
	if (result)
		result = convert(R8G8B8A8, buffer, width * 4, dstFormat, dst, dstPitch, width, height, flip);
	MemFree(buffer, EMK_ARRAY);
	return result;
}

} // namespace

bool convert(E_PIXEL_FORMAT srcFormat, const void* src, std::uint32_t srcPitch, E_PIXEL_FORMAT dstFormat, void* dst,
             std::uint32_t dstPitch, std::uint32_t width, std::uint32_t height, bool flip)
{
	// A value outside the enumeration would index past the descriptor table.
	if (!isValid(srcFormat) || !isValid(dstFormat))
		return fail("invalid pixel format value in conversion");
	// Natural pitches are filled in before the checks below, since the in-place tests and
	// copySameFormat compare the two pitches.
	if (srcPitch == 0)
		srcPitch = computePitch(srcFormat, width);
	if (dstPitch == 0)
		dstPitch = computePitch(dstFormat, width);

	if (srcFormat == dstFormat)
		return copySameFormat(srcFormat, src, srcPitch, dst, dstPitch, width, height, flip);

	// In place, each row must keep both its start and its length. R8G8B8A8 to B8G8R8A8 qualifies;
	// R8G8B8A8 to R8G8B8 does not, as its rows get shorter.
	if (src == dst && (computePitch(srcFormat, width) != computePitch(dstFormat, width) || srcPitch != dstPitch))
		return fail("in place conversion with different format pitches not supported");
	if (isBlockFormat(dstFormat))
		return fail("Compressed destination format not supported", getPixelFormatName(dstFormat));
	// UNKNOWN has no layout: converting it would invent pixels, converting to it would lose them.
	if (srcFormat == UNKNOWN || dstFormat == UNKNOWN)
		return fail("conversion from or to an unknown pixel format", getPixelFormatName(UNKNOWN));
	// Empty images succeed before the pointers are looked at. PVRTC goes on so that its pitch is
	// still checked.
	if ((width == 0 || height == 0) && !isPVRTCFormat(srcFormat))
		return true;
	if ((!src || !dst) && width && height)
		return fail("null pixel buffer in conversion");
	if (isS3TCFormat(srcFormat))
		return convertFromS3TC(srcFormat, src, srcPitch, dstFormat, dst, dstPitch, width, height, flip);
	if (isPVRTCFormat(srcFormat))
		return convertFromPVRTC(srcFormat, src, srcPitch, dstFormat, dst, dstPitch, width, height, flip);
	// Must come before the gather: components of equal type could pass isGatherPair and be moved
	// as they are, without the red, green and blue weights.
	if (hasFlag(dstFormat, EPFF_LUMINANCE) && !hasFlag(srcFormat, EPFF_LUMINANCE))
		return convertToLuminance(srcFormat, src, srcPitch, dstFormat, dst, dstPitch, width, height, flip);
	bool fastResult = false;
	// A true return means the pair was handled, and fastResult then holds the outcome, which may
	// be a failure; the later paths are not tried in that case.
	if (detail::tryConvertBytePermutation(srcFormat, src, srcPitch, dstFormat, dst, dstPitch, width, height, flip,
	                                      fastResult))
		return fastResult;
	if (isGatherPair(srcFormat, dstFormat))
		return gatherComponents(srcFormat, src, srcPitch, dstFormat, dst, dstPitch, width, height, flip);
	// Placed after the gather, which has already taken float pairs with equal component types such
	// as RGBA16F to RGB16F.
	if (isFloatFormat(srcFormat) || isFloatFormat(dstFormat))
		return fail("handling floating point conversion (except swizzle from RGBA to RGB with same component type) "
		            "not implemented yet");
	return detail::convertPackedPixels(srcFormat, src, srcPitch, dstFormat, dst, dstPitch, width, height, flip);
}

bool unpackPalettized(const void* src, std::uint32_t srcPitch, std::uint8_t bitsPerIndex, E_PIXEL_FORMAT paletteFormat,
                      const void* palette, void* dst, std::uint32_t dstPitch, std::uint32_t width, std::uint32_t height,
                      bool flip)
{
	if (src == dst)
		return fail("in-place unpacking of palettized image not supported");
	// These widths divide 8, so an index lies within one byte and shift returns to its start
	// exactly at each byte end.
	if (bitsPerIndex != 1 && bitsPerIndex != 2 && bitsPerIndex != 4 && bitsPerIndex != 8)
		return fail("invalid bpp value", "should be 1, 2, 4 or 8");
	const std::uint32_t entrySize = getDesc(paletteFormat).BytesPerUnit;
	if (entrySize != 1 && entrySize != 2 && entrySize != 4)
		return fail("palette format not supported", getPixelFormatName(paletteFormat));
	if (width == 0 || height == 0)
		return true;
	if (!src || !dst || !palette)
		return fail("null buffer in palette unpacking");

	const std::uint8_t* entries = static_cast<const std::uint8_t*>(palette);
	const std::uint8_t* srcRow = static_cast<const std::uint8_t*>(src);
	std::uint8_t* dstRow = static_cast<std::uint8_t*>(dst);
	std::ptrdiff_t dstStep = (std::ptrdiff_t)dstPitch;
	if (flip)
	{
		dstRow += (std::size_t)(height - 1) * dstPitch;
		dstStep = -dstStep;
	}
	// With 4 bits the mask is 15 and the first shift 4: the byte 0xA3 gives index 10 at shift 4,
	// then 3 at shift 0, and the next shift of -4 moves on to the following byte.
	const std::uint32_t indexMask = (1u << bitsPerIndex) - 1;
	const int firstShift = 8 - bitsPerIndex;
	for (std::uint32_t y = 0; y < height; ++y, srcRow += srcPitch, dstRow += dstStep)
	{
		// Reading restarts at srcRow, so leftover bits are skipped: with 1-bit indices and a width
		// of 10, the last 6 bits of the second byte are ignored.
		const std::uint8_t* in = srcRow;
		std::uint8_t* out = dstRow;
		int shift = firstShift;
		for (std::uint32_t x = 0; x < width; ++x, out += entrySize)
		{
			const std::uint32_t index = ((std::uint32_t)*in >> shift) & indexMask;
			// The palette needs an entry for each index that occurs, up to 256 with 8 bits,
			// because its length is not passed in.
			std::memcpy(out, entries + index * entrySize, entrySize);
			shift -= bitsPerIndex;
			if (shift < 0)
			{
				shift = firstShift;
				++in;
			}
		}
	}
	return true;
}

} // namespace pixel_format
} // namespace video
} // namespace lumora
