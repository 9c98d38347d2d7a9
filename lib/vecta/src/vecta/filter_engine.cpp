/*
 * Blurs rasters with a Gaussian kernel, one axis at a time, and handles shadows and glows by
 * copying or clearing. apply picks the work by filter id; a blur pass asks build_kernel for
 * weights and runs blurLine over the rows or the columns. The passes read m_source and write
 * m_destination, and apply swaps the two descriptions between them, so the second pass reads what
 * the first wrote. No texels move in a swap.
 */
#include "vecta/filter_engine.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace vecta
{

namespace
{
// Whether the pass of this radius changes anything: (int)(2 * blur) >= 1 on a source with rows.
bool passRuns(float blur, const filter_engine::raster& source)
{
	return blur >= 0.5f && source.m_height > 0 && source.m_width > 0; // (int)(2 * blur) >= 1, NaN refused
}

// One pass along a line of count texels (inStep and outStep bytes apart); colours weighted by
// alpha with 4 bytes per texel.
void blurLine(const std::uint8_t* in, int inStep, std::uint8_t* out, int outStep, int count, int bytesPerTexel,
	const float* w, int r)
{
	for (int x = 0; x < count; ++x)
	{
		float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
		for (int i = -r; i <= r; ++i)
		{
			const int at = x + i;
			// Taps outside the line add nothing and the weights are not scaled up to make good, so
			// the image fades towards its edges.
			if (at < 0 || at >= count)
				continue;
			const std::uint8_t* t = in + static_cast<std::ptrdiff_t>(at) * inStep;
			const float weight = w[i + r];
			if (bytesPerTexel == 1)
			{
				sum[0] += weight * t[0];
				continue;
			}
			// Colour counts in proportion to alpha, so a fully transparent texel lends no colour
			// to its neighbours. The colour written is therefore already multiplied by alpha: a
			// flat area of red 200 at alpha 51 comes out as about red 40.
			const float alpha = t[3];
			for (int c = 0; c < 3; ++c)
				sum[c] += weight * (alpha / 255.0f) * t[c];
			sum[3] += weight * alpha;
		}
		std::uint8_t* o = out + static_cast<std::ptrdiff_t>(x) * outStep;
		// Rounding can lift a sum slightly over 255, which must be cut before it is stored in a
		// byte.
		for (int c = 0; c < bytesPerTexel; ++c)
			o[c] = static_cast<std::uint8_t>(sum[c] > 255.0f ? 255.0f : sum[c]);
	}
}

void blurPass(filter_engine::params& p, float blur, bool vertical)
{
	float weights[2 * filter_engine::kMaxRadius + 1];
	const int r = filter_engine::build_kernel(blur, weights);
	const filter_engine::raster& s = p.m_source;
	const filter_engine::raster& d = p.m_destination;
	if (r < 0 || !passRuns(blur, s) || !s.m_data || !d.m_data)
		return;
	const int bpp = s.m_bytes_per_texel == 4 ? 4 : 1;
	if (!vertical)
	{
		for (int y = 0; y < s.m_height; ++y)
			blurLine(s.row(y), bpp, d.row(y), bpp, s.m_width, bpp, weights, r);
		return;
	}
	// For columns the step from texel to texel is the pitch, which may differ between source and
	// destination.
	for (int x = 0; x < s.m_width; ++x)
		blurLine(s.row(0) + static_cast<std::ptrdiff_t>(x) * bpp, s.m_pitch, d.row(0) + static_cast<std::ptrdiff_t>(x) * bpp,
			d.m_pitch, s.m_height, bpp, weights, r);
}
} // namespace

int filter_engine::build_kernel(float blur, float* weights)
{
	// Written as a negation so that NaN is refused too.
	if (!(blur >= 0.5f))
		return -1;
	// A movie may ask for up to 255: the kernel holds 255 weights at most.
	const int r = blur >= static_cast<float>(kMaxRadius) ? kMaxRadius : static_cast<int>(blur);
	if (r < 1)
	{
		weights[0] = 1.0f; // radius 0: no spread, the texels pass unchanged
		return 0;
	}
	// The spread is half the radius. For r = 1 the weights come out as about 0.107, 0.787 and
	// 0.107.
	const float sigma = r / 2.0f;
	float sum = 0.0f;
	for (int i = -r; i <= r; ++i)
	{
		weights[i + r] = std::exp(-(i * i) / (2.0f * sigma * sigma)) / (sigma * 2.5066283f);
		sum += weights[i + r];
	}
	// Weights that add up to 1 keep the brightness of a flat area.
	for (int i = 0; i <= 2 * r; ++i)
		weights[i] /= sum;
	return r;
}

void filter_engine::apply_blur_h(params& p)
{
	blurPass(p, p.m_filter.m_blur_x, false);
}

void filter_engine::apply_blur_v(params& p)
{
	blurPass(p, p.m_filter.m_blur_y, true);
}

void filter_engine::apply(params& p)
{
	switch (p.m_filter.m_id)
	{
	case filter::BLUR:
		if (p.m_filter.m_blur_x > 0.0f && passRuns(p.m_filter.m_blur_x, p.m_source))
		{
			apply_blur_h(p);
			std::swap(p.m_source, p.m_destination);
		}
		if (p.m_filter.m_blur_y > 0.0f && passRuns(p.m_filter.m_blur_y, p.m_source))
		{
			apply_blur_v(p);
			std::swap(p.m_source, p.m_destination);
		}
		// After the swaps above m_source holds the latest result, and this one moves it to
		// m_destination. With both passes run, the result lies in the buffer first given as
		// source, whose old texels are gone; with one pass, in the buffer first given as
		// destination.
		std::swap(p.m_source, p.m_destination);
		break;
	case filter::DROP_SHADOW:
		copy(p.m_source, p.m_destination);
		break;
	case filter::GLOW:
		// After the swap the rows cleared are those of the buffer given as source.
		std::swap(p.m_source, p.m_destination);
		for (int y = 0; y < p.m_destination.m_height && p.m_destination.m_data; ++y)
			std::memset(p.m_destination.row(y), 0,
				static_cast<std::size_t>(p.m_destination.m_width) * p.m_destination.m_bytes_per_texel);
		break;
	default:
		break;
	}
}

void filter_engine::copy(raster& source, raster& destination)
{
	if (!source.m_data || !destination.m_data)
		return;
	// Row by row, since the pitches may differ. The source sets the size, so the destination must
	// be at least as large.
	for (int y = 0; y < source.m_height; ++y)
		std::memcpy(destination.row(y), source.row(y), static_cast<std::size_t>(source.m_width) * source.m_bytes_per_texel);
}

} // namespace vecta
