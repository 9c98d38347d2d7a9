/*
 * Answers questions about pixel formats from two tables indexed by the format value, one of names
 * and one of descriptors. The size functions build on each other: pitch64 and rows64 give the
 * bytes and rows of a level, levelBytes multiplies them and applies the format's minimum, and the
 * public functions narrow the result to 32 bits. Mask lookup, byte swapping and swizzle tables
 * read the same descriptors, so a changed record affects them all. The tables are constant, and
 * calls can come in any order.
 */
#include "lumora/video/EPixelFormat.h"

#include <cstring>

namespace lumora
{
namespace video
{

namespace
{
// The array has no written size on purpose: with one, a forgotten name would just become a null at
// the end, while here the count check below stops the build.
const char* const PixelFormatNames[] = {
	"L8", "L16", "A8", "A8L8", "L8A8", "R5G6B5", "A4R4G4B4", "R4G4B4A4", "A1R5G5B5", "R5G5B5A1",
	"R8G8B8", "B8G8R8", "A8R8G8B8", "B8G8R8A8", "R8G8B8A8", "A8B8G8R8", "A2B10G10R10",
	"COMPRESSED_RGB_S3TC_DXT1", "COMPRESSED_RGBA_S3TC_DXT1", "COMPRESSED_RGBA_S3TC_DXT3",
	"COMPRESSED_RGBA_S3TC_DXT5", "COMPRESSED_RGB_PVRTC_2BPP", "COMPRESSED_RGBA_PVRTC_2BPP",
	"COMPRESSED_RGB_PVRTC_4BPP", "COMPRESSED_RGBA_PVRTC_4BPP", "RGB16F", "RGBA16F", "RGB32F", "RGBA32F",
	"DEPTH16", "DEPTH24", "DEPTH32", "DEPTH24_STENCIL8", "STENCIL1", "STENCIL4", "STENCIL8", nullptr};
static_assert(sizeof(PixelFormatNames) / sizeof(PixelFormatNames[0]) == UNKNOWN + 1, "one name per format");
} // namespace

const char* const* getStringsInternal(E_PIXEL_FORMAT*) { return PixelFormatNames; }

const char* getPixelFormatName(E_PIXEL_FORMAT format)
{
	// The comparison is strict because slot UNKNOWN holds the closing null, which must not be
	// returned as a name.
	return format < UNKNOWN ? PixelFormatNames[format] : "unknown";
}

namespace pixel_format
{
namespace detail
{

// Being above 3, this value fails the position test in computeRelativeSwizzleTable, so a channel
// marked with it never becomes an index into the caller's table.
constexpr std::uint8_t N = NO_CHANNEL_BYTE;

// Flags, masks r/g/b/a, component type, bytes, bits per pixel, channels, channel bits, shifts,
// byte positions, block w/h/d, minimum size. The stencil masks and DEPTH24's byte position are
// as stored files and drivers expect them, odd as they look.
const SPixelFormatDesc PFDTable[UNKNOWN + 1] = {
	{0x04, {0xFF, 0xFF, 0xFF, 0x0}, EPCT_U8, 1, 8, 1, {8, 8, 8, 0}, {0, 0, 0, 0}, {0, 0, 0, N}, 1, 1, 1, 0},
	{0x04, {0xFFFF, 0xFFFF, 0xFFFF, 0x0}, EPCT_U16, 2, 16, 1, {16, 16, 16, 0}, {0, 0, 0, 0}, {0, 0, 0, N}, 1, 1, 1, 0},
	{0x01, {0x0, 0x0, 0x0, 0xFF}, EPCT_U8, 1, 8, 1, {0, 0, 0, 8}, {0, 0, 0, 0}, {N, N, N, 0}, 1, 1, 1, 0},
	{0x05, {0xFF00, 0xFF00, 0xFF00, 0xFF}, EPCT_U8, 2, 16, 2, {8, 8, 8, 8}, {8, 8, 8, 0}, {1, 1, 1, 0}, 1, 1, 1, 0},
	{0x05, {0xFF, 0xFF, 0xFF, 0xFF00}, EPCT_U8, 2, 16, 2, {8, 8, 8, 8}, {0, 0, 0, 8}, {0, 0, 0, 1}, 1, 1, 1, 0},
	{0x40, {0xF800, 0x7E0, 0x1F, 0x0}, EPCT_U16, 2, 16, 3, {5, 6, 5, 0}, {11, 5, 0, 0}, {N, N, N, N}, 1, 1, 1, 0},
	{0x41, {0xF00, 0xF0, 0xF, 0xF000}, EPCT_U16, 2, 16, 4, {4, 4, 4, 4}, {8, 4, 0, 12}, {N, N, N, N}, 1, 1, 1, 0},
	{0x41, {0xF000, 0xF00, 0xF0, 0xF}, EPCT_U16, 2, 16, 4, {4, 4, 4, 4}, {12, 8, 4, 0}, {N, N, N, N}, 1, 1, 1, 0},
	{0x41, {0x7C00, 0x3E0, 0x1F, 0x8000}, EPCT_U16, 2, 16, 4, {5, 5, 5, 1}, {10, 5, 0, 15}, {N, N, N, N}, 1, 1, 1, 0},
	{0x41, {0xF800, 0x7C0, 0x3E, 0x1}, EPCT_U16, 2, 16, 4, {5, 5, 5, 1}, {11, 6, 1, 0}, {N, N, N, N}, 1, 1, 1, 0},
	{0x00, {0xFF, 0xFF00, 0xFF0000, 0x0}, EPCT_U8, 3, 24, 3, {8, 8, 8, 0}, {0, 8, 16, 0}, {0, 1, 2, N}, 1, 1, 1, 0},
	{0x00, {0xFF0000, 0xFF00, 0xFF, 0x0}, EPCT_U8, 3, 24, 3, {8, 8, 8, 0}, {16, 8, 0, 0}, {2, 1, 0, N}, 1, 1, 1, 0},
	{0x01, {0xFF00, 0xFF0000, 0xFF000000, 0xFF}, EPCT_U8, 4, 32, 4, {8, 8, 8, 8}, {8, 16, 24, 0}, {1, 2, 3, 0}, 1, 1, 1, 0},
	{0x01, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, EPCT_U8, 4, 32, 4, {8, 8, 8, 8}, {16, 8, 0, 24}, {2, 1, 0, 3}, 1, 1, 1, 0},
	{0x01, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, EPCT_U8, 4, 32, 4, {8, 8, 8, 8}, {0, 8, 16, 24}, {0, 1, 2, 3}, 1, 1, 1, 0},
	{0x01, {0xFF000000, 0xFF0000, 0xFF00, 0xFF}, EPCT_U8, 4, 32, 4, {8, 8, 8, 8}, {24, 16, 8, 0}, {3, 2, 1, 0}, 1, 1, 1, 0},
	{0x41, {0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000}, EPCT_U32, 4, 32, 4, {10, 10, 10, 2}, {0, 10, 20, 30}, {N, N, N, N}, 1, 1, 1, 0},
	{0x08, {0, 0, 0, 0}, EPCT_U8, 8, 4, 3, {0, 0, 0, 0}, {0, 0, 0, 0}, {N, N, N, N}, 4, 4, 1, 0},
	{0x09, {0, 0, 0, 0}, EPCT_U8, 8, 4, 4, {0, 0, 0, 0}, {0, 0, 0, 0}, {N, N, N, N}, 4, 4, 1, 0},
	{0x09, {0, 0, 0, 0}, EPCT_U8, 16, 8, 4, {0, 0, 0, 0}, {0, 0, 0, 0}, {N, N, N, N}, 4, 4, 1, 0},
	{0x09, {0, 0, 0, 0}, EPCT_U8, 16, 8, 4, {0, 0, 0, 0}, {0, 0, 0, 0}, {N, N, N, N}, 4, 4, 1, 0},
	{0x08, {0, 0, 0, 0}, EPCT_U8, 8, 2, 3, {0, 0, 0, 0}, {0, 0, 0, 0}, {N, N, N, N}, 8, 4, 1, 32},
	{0x09, {0, 0, 0, 0}, EPCT_U8, 8, 2, 4, {0, 0, 0, 0}, {0, 0, 0, 0}, {N, N, N, N}, 8, 4, 1, 32},
	{0x08, {0, 0, 0, 0}, EPCT_U8, 8, 4, 3, {0, 0, 0, 0}, {0, 0, 0, 0}, {N, N, N, N}, 4, 4, 1, 32},
	{0x09, {0, 0, 0, 0}, EPCT_U8, 8, 4, 4, {0, 0, 0, 0}, {0, 0, 0, 0}, {N, N, N, N}, 4, 4, 1, 32},
	{0x02, {0, 0, 0, 0}, EPCT_F16, 6, 48, 3, {16, 16, 16, 0}, {0, 0, 0, 0}, {0, 1, 2, N}, 1, 1, 1, 0},
	{0x03, {0, 0, 0, 0}, EPCT_F16, 8, 64, 4, {16, 16, 16, 16}, {0, 0, 0, 0}, {0, 1, 2, 3}, 1, 1, 1, 0},
	{0x02, {0, 0, 0, 0}, EPCT_F32, 12, 96, 3, {32, 32, 32, 0}, {0, 0, 0, 0}, {0, 1, 2, N}, 1, 1, 1, 0},
	{0x03, {0, 0, 0, 0}, EPCT_F32, 16, 128, 4, {32, 32, 32, 32}, {0, 0, 0, 0}, {0, 1, 2, 3}, 1, 1, 1, 0},
	{0x10, {0xFFFF, 0, 0, 0}, EPCT_U16, 2, 16, 1, {16, 0, 0, 0}, {0, 0, 0, 0}, {0, N, N, N}, 1, 1, 1, 0},
	{0x50, {0xFFFFFF00, 0, 0, 0}, EPCT_U32, 4, 32, 1, {24, 0, 0, 0}, {8, 0, 0, 0}, {0, N, N, N}, 1, 1, 1, 0},
	{0x10, {0xFFFFFFFF, 0, 0, 0}, EPCT_U32, 4, 32, 1, {32, 0, 0, 0}, {0, 0, 0, 0}, {0, N, N, N}, 1, 1, 1, 0},
	{0x70, {0xFFFFFF00, 0xFF, 0, 0}, EPCT_U32, 4, 32, 2, {24, 8, 0, 0}, {8, 0, 0, 0}, {N, N, N, N}, 1, 1, 1, 0},
	{0x60, {0xFFFFFFFE, 0, 0, 0}, EPCT_NONE, 1, 1, 1, {1, 0, 0, 0}, {0, 0, 0, 0}, {N, N, N, N}, 1, 1, 1, 0},
	{0x60, {0xFFFFFFF8, 0, 0, 0}, EPCT_NONE, 1, 4, 1, {4, 0, 0, 0}, {0, 0, 0, 0}, {N, N, N, N}, 1, 1, 1, 0},
	{0x20, {0xFFFFFFF0, 0, 0, 0}, EPCT_U8, 1, 8, 1, {8, 0, 0, 0}, {0, 0, 0, 0}, {0, N, N, N}, 1, 1, 1, 0},
	{0x00, {0, 0, 0, 0}, EPCT_U8, 0, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {N, N, N, N}, 0, 0, 0, 0},
};

} // namespace detail

namespace
{
constexpr std::uint64_t SIZE_LIMIT = 0xFFFFFFFFu;

// Sizes are worked out in 64 bits; anything that does not fit 32 bits saturates, so a caller that
// allocates the answer fails instead of getting a wrapped, too small buffer.
std::uint32_t saturate(std::uint64_t value) { return value > SIZE_LIMIT ? 0xFFFFFFFFu : (std::uint32_t)value; }

std::uint64_t pitch64(E_PIXEL_FORMAT format, std::uint32_t width)
{
	const SPixelFormatDesc& d = getDesc(format);
	// A partly covered block counts as a whole one: DXT1 at width 5 gives (5 + 3) / 4 = 2 blocks,
	// 16 bytes. The UNKNOWN record has a block width of 0, but it isn't a block format and so
	// never reaches this division.
	if (isBlockFormat(format))
		return (std::uint64_t)d.BytesPerUnit * (((std::uint64_t)width + d.BlockWidth - 1) / d.BlockWidth);
	// Widening comes before the multiplication: RGBA32F at width 33554432 needs 128 * 33554432 =
	// 2^32 bits, which would wrap to 0 in 32 bits. The division rounds down, so STENCIL1 at width
	// 12 gives 1 byte.
	return ((std::uint64_t)d.BitsPerPixel * width) / 8;
}

std::uint64_t rows64(E_PIXEL_FORMAT format, std::uint32_t height)
{
	if (isBlockFormat(format))
	{
		const std::uint32_t bh = getDesc(format).BlockHeight;
		// The sum is made in 64 bits because a height near the 32-bit limit would wrap when the
		// block height is added. Height 0 gives 0 rows.
		return ((std::uint64_t)height + bh - 1) / bh;
	}
	return height;
}

std::uint32_t levelSize(std::uint32_t size, std::uint8_t level)
{
	// Shifting a 32-bit value by 32 or more is undefined in C++, so such levels are set to 0 by
	// hand.
	const std::uint32_t shifted = level >= 32 ? 0 : size >> level;
	// No level is smaller than 1: size 20 gives 2 at level 3 and 1 from level 4 on. A size of 0
	// also becomes 1.
	return shifted ? shifted : 1;
}

std::uint64_t levelBytes(E_PIXEL_FORMAT format, std::uint32_t w, std::uint32_t h)
{
	const std::uint64_t bytes = pitch64(format, w) * rows64(format, h);
	// Small PVRTC levels are raised to the minimum: 4 x 4 at 2 bits per pixel is one block of 8
	// bytes, answered as 32.
	const std::uint64_t minimum = getDesc(format).MinSizeInBytes;
	return bytes > minimum ? bytes : minimum;
}
} // namespace

std::uint32_t computePitch(E_PIXEL_FORMAT format, std::uint32_t width) { return saturate(pitch64(format, width)); }

// The plain cast loses nothing, since the row count is never larger than the 32-bit height.
std::uint32_t computeRowCount(E_PIXEL_FORMAT format, std::uint32_t height) { return (std::uint32_t)rows64(format, height); }

std::uint32_t computeSizeInBytes(E_PIXEL_FORMAT format, std::uint32_t width, std::uint32_t height, std::uint32_t depth)
{
	const std::uint64_t slice = levelBytes(format, width, height);
	// An oversized slice leaves before the multiplication, which could otherwise wrap even in 64
	// bits. Past this test both factors fit 32 bits, so their product fits 64.
	if (slice > SIZE_LIMIT)
		return 0xFFFFFFFFu;
	return saturate(slice * depth);
}

std::uint32_t computeMipmapSizeInBytes(E_PIXEL_FORMAT format, std::uint32_t width, std::uint32_t height,
                                       std::uint8_t level, bool uniformPitch)
{
	// Only the width is held at level 0; the height still shrinks. For R8G8B8A8 at 16 x 16, level
	// 2 takes 64 * 4 = 256 bytes with uniformPitch and 16 * 4 = 64 without.
	const std::uint32_t w = uniformPitch ? width : levelSize(width, level);
	return saturate(levelBytes(format, w, levelSize(height, level)));
}

std::uint32_t computeMipmapSizeInBytes(E_PIXEL_FORMAT format, std::uint32_t width, std::uint32_t height,
                                       std::uint32_t depth, std::uint8_t level, bool uniformPitch)
{
	// The slice may already be saturated. As levelSize is at least 1, the product can't drop below
	// 0xFFFFFFFF again, so an oversized level stays marked as such.
	const std::uint64_t slice = computeMipmapSizeInBytes(format, width, height, level, uniformPitch);
	return saturate(slice * levelSize(depth, level));
}

E_PIXEL_FORMAT getFormat(std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask, std::uint32_t alphaMask)
{
	// Only the masks are compared, not the pixel size. Masks 0xFF, 0xFF00, 0xFF0000 with no alpha
	// therefore answer the 3-byte R8G8B8, even if the caller's pixels take 4 bytes.
	for (std::uint32_t i = 0; i <= UNKNOWN; ++i)
	{
		const std::uint32_t* m = detail::PFDTable[i].Masks;
		if (m[0] == redMask && m[1] == greenMask && m[2] == blueMask && m[3] == alphaMask)
			return (E_PIXEL_FORMAT)i;
	}
	return UNKNOWN;
}

bool swapBytes(E_PIXEL_FORMAT format, const void* src, std::uint32_t sizeInBytes, bool keepOrder, void* dst)
{
	const std::uint8_t type = getDesc(format).ComponentType;
	// UNKNOWN and values outside the enumeration leave here too, as their record has 8-bit
	// components. After false, a caller with a separate dst must copy the data itself.
	if (keepOrder || isBlockFormat(format) || type == EPCT_U8)
		return false;
	const std::uint8_t* in = static_cast<const std::uint8_t*>(src);
	std::uint8_t* out = static_cast<std::uint8_t*>(dst);
	if (type == EPCT_U16 || type == EPCT_F16)
	{
		// Both bytes are read before either is written, so src may equal dst.
		std::uint32_t i = 0;
		// An odd last byte is neither read nor written, though the answer is still true.
		for (; i + 2 <= sizeInBytes; i += 2)
		{
			const std::uint8_t a = in[i], b = in[i + 1];
			out[i] = b;
			out[i + 1] = a;
		}
		return true;
	}
	// Four bytes turn as one word: 11 22 33 44 becomes 44 33 22 11. All four are read first, so
	// working in place is fine here too, and up to three trailing bytes stay untouched.
	for (std::uint32_t i = 0; i + 4 <= sizeInBytes; i += 4)
	{
		const std::uint8_t a = in[i], b = in[i + 1], c = in[i + 2], e = in[i + 3];
		out[i] = e;
		out[i + 1] = c;
		out[i + 2] = b;
		out[i + 3] = a;
	}
	return true;
}

std::uint8_t* computeRelativeSwizzleTable(E_PIXEL_FORMAT src, E_PIXEL_FORMAT dst, std::uint8_t* table)
{
	const SPixelFormatDesc& s = getDesc(src);
	const SPixelFormatDesc& d = getDesc(dst);
	// The dst position is the index and the src position the value: B8G8R8A8 to R8G8B8A8 fills the
	// table with 2, 1, 0, 3. The table needs room for four entries. A src channel without a byte
	// position stores NO_CHANNEL_BYTE, which the caller must not use as an offset.
	auto set = [&](int channel) {
		const std::uint8_t position = d.ChannelBytes[channel];
		if (position < 4)
			table[position] = s.ChannelBytes[channel];
	};
	set(EC_RED);
	// Luminance formats place red, green and blue on the same byte, so further writes would
	// replace red's entry: R8G8B8 to L8 would end with blue's 2 instead of red's 0.
	if (!(d.Flags & EPFF_LUMINANCE))
	{
		set(EC_GREEN);
		set(EC_BLUE);
	}
	// With R8G8B8 to R8G8B8A8, entry 3 is left as it was, so the caller must fill the table
	// beforehand and handle the missing alpha.
	if ((s.Flags & EPFF_ALPHA) && (d.Flags & EPFF_ALPHA))
		set(EC_ALPHA);
	return table;
}

} // namespace pixel_format
} // namespace video
} // namespace lumora
