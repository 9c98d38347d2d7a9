#ifndef VECTA_FILTER_ENGINE_H
#define VECTA_FILTER_ENGINE_H

//! The separable Gaussian blur the glyph cache applies to glyph images, with the copy and clear
//! that drop shadows and glows reduce to. Rasters of 1 or 4 bytes per texel (colour bytes then
//! alpha); radii are clamped so the kernel never holds more than 255 weights.

#include <cstdint>

#include "vecta/effect.h"

namespace vecta
{

class filter_engine
{
public:
	//! A window on texels: the first one is at m_data + m_x + m_y * m_pitch.
	struct raster
	{
		std::uint8_t* m_data = nullptr;
		int m_x = 0;     //!< bytes
		int m_y = 0;     //!< rows
		int m_width = 0; //!< texels
		int m_height = 0;
		int m_pitch = 0; //!< bytes per row
		int m_bytes_per_texel = 1;

		std::uint8_t* row(int y) const { return m_data + m_x + static_cast<std::ptrdiff_t>(m_y + y) * m_pitch; }
	};

	struct params
	{
		filter m_filter;
		raster m_source;
		raster m_destination;
	};

	//! The most taps on each side of the centre.
	static constexpr int kMaxRadius = 127;

	//! Blur: a horizontal then a vertical pass for the radii above 0; afterwards m_destination
	//! describes the result (the untouched source when no pass ran). Drop shadow: the source rows
	//! copied. Glow: an empty image (glows are stamped by the glyph cache).
	static void apply(params& p);
	//! One horizontal pass with radius (int)blur x, from source to destination; nothing when
	//! (int)(2 * blur x) < 1 or the source has no rows.
	static void apply_blur_h(params& p);
	//! The same along columns with blur y.
	static void apply_blur_v(params& p);
	//! Copies the source's rows into the destination.
	static void copy(raster& source, raster& destination);

	//! The normalised weights of radius (int)blur (at most kMaxRadius) into weights[0 .. 2r]; the
	//! radius, or -1 when (int)(2 * blur) < 1.
	static int build_kernel(float blur, float* weights);
};

} // namespace vecta

#endif
