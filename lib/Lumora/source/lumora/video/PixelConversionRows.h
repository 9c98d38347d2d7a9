#ifndef LUMORA_VIDEO_PIXELCONVERSIONROWS_H
#define LUMORA_VIDEO_PIXELCONVERSIONROWS_H

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace lumora
{
namespace video
{
namespace pixel_format
{
namespace detail
{

//! Unsigned little-endian integer of Bytes bytes (1 to 4). Whole 2- and 4-byte values are one
//! load on a little-endian machine, which lets the row loops run several pixels at once.
template <std::uint32_t Bytes>
[[gnu::always_inline]] inline std::uint32_t readLE(const std::uint8_t* p)
{
	if constexpr (std::endian::native == std::endian::little && (Bytes == 2 || Bytes == 4))
	{
		std::conditional_t<Bytes == 2, std::uint16_t, std::uint32_t> v;
		std::memcpy(&v, p, Bytes);
		return v;
	}
	std::uint32_t v = p[0];
	if constexpr (Bytes > 1)
		v |= (std::uint32_t)p[1] << 8;
	if constexpr (Bytes > 2)
		v |= (std::uint32_t)p[2] << 16;
	if constexpr (Bytes > 3)
		v |= (std::uint32_t)p[3] << 24;
	return v;
}

//! Writes the low Bytes bytes of v, little-endian.
template <std::uint32_t Bytes>
[[gnu::always_inline]] inline void writeLE(std::uint8_t* p, std::uint32_t v)
{
	if constexpr (std::endian::native == std::endian::little && (Bytes == 2 || Bytes == 4))
	{
		const std::conditional_t<Bytes == 2, std::uint16_t, std::uint32_t> w = v;
		std::memcpy(p, &w, Bytes);
		return;
	}
	p[0] = (std::uint8_t)v;
	if constexpr (Bytes > 1)
		p[1] = (std::uint8_t)(v >> 8);
	if constexpr (Bytes > 2)
		p[2] = (std::uint8_t)(v >> 16);
	if constexpr (Bytes > 3)
		p[3] = (std::uint8_t)(v >> 24);
}

//! Largest pixel of any format (RGBA32F).
constexpr std::uint32_t MAX_PIXEL_BYTES = 16;

//! Pixel sizes an op fixes at compile time (0: the sizes passed in), so loops step by constants.
template <class Op, class = void>
struct SFixedSizes
{
	static constexpr std::uint32_t Src = 0;
	static constexpr std::uint32_t Dst = 0;
};

template <class Op>
struct SFixedSizes<Op, decltype((void)Op::FixedSrcBytes, (void)Op::FixedDstBytes)>
{
	static constexpr std::uint32_t Src = Op::FixedSrcBytes;
	static constexpr std::uint32_t Dst = Op::FixedDstBytes;
};

//! Runs op(srcPixel, dstPixel) over width x height pixels. Every op reads its whole source pixel
//! before it writes, so in place without flip it can run straight through; in place with flip the
//! upper and lower rows of each pair are converted together. In place needs equal pitches and
//! pixel sizes; anything else answers false before writing.
template <class Op>
bool runPixelRows(const std::uint8_t* src, std::uint32_t srcPitch, std::uint32_t srcBytes, std::uint8_t* dst,
                  std::uint32_t dstPitch, std::uint32_t dstBytes, std::uint32_t width, std::uint32_t height, bool flip,
                  const Op& op)
{
	if (width == 0 || height == 0)
		return true;
	const bool inPlace = static_cast<const void*>(src) == static_cast<const void*>(dst);
	if (inPlace && (srcPitch != dstPitch || srcBytes != dstBytes || srcBytes > MAX_PIXEL_BYTES))
		return false;

	if (inPlace && flip)
	{
		std::uint8_t saved[MAX_PIXEL_BYTES];
		std::size_t top = 0;
		std::size_t bottom = height - 1;
		for (; top < bottom; ++top, --bottom)
		{
			std::uint8_t* upper = dst + top * dstPitch;
			std::uint8_t* lower = dst + bottom * dstPitch;
			for (std::uint32_t x = 0; x < width; ++x, upper += dstBytes, lower += dstBytes)
			{
				std::memcpy(saved, lower, srcBytes);
				op(upper, lower);
				op(saved, upper);
			}
		}
		if (top == bottom)
		{
			std::uint8_t* middle = dst + top * dstPitch;
			for (std::uint32_t x = 0; x < width; ++x, middle += dstBytes)
				op(middle, middle);
		}
		return true;
	}

	// A local copy of the op: byte stores cannot alias it, so its fields stay in registers.
	const Op local = op;
	const std::uint32_t srcStep = SFixedSizes<Op>::Src ? SFixedSizes<Op>::Src : srcBytes;
	const std::uint32_t dstStepX = SFixedSizes<Op>::Dst ? SFixedSizes<Op>::Dst : dstBytes;
	std::ptrdiff_t dstStep = (std::ptrdiff_t)dstPitch;
	std::uint8_t* dstRow = dst;
	if (flip)
	{
		dstRow = dst + (std::size_t)(height - 1) * dstPitch;
		dstStep = -dstStep;
	}
	const std::uint8_t* srcRow = src;
	for (std::uint32_t y = 0; y < height; ++y, srcRow += srcPitch, dstRow += dstStep)
	{
		const std::uint8_t* s = srcRow;
		std::uint8_t* d = dstRow;
		for (std::uint32_t x = 0; x < width; ++x, s += srcStep, d += dstStepX)
			local(s, d);
	}
	return true;
}

} // namespace detail
} // namespace pixel_format
} // namespace video
} // namespace lumora

#endif
