// The blur engine: its kernel, the horizontal and vertical passes, alpha-weighted colours, and
// what drop shadows and glows reduce to.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "vecta/filter_engine.h"

using vecta::filter;
using vecta::filter_engine;

namespace
{

// Feeds hand-made byte arrays through filter_engine and compares the bytes that come out. A test
// fills a params with a filter, a source raster and a destination raster, then calls the blur
// passes directly or apply, whose work depends on the filter's id. The rasters only point into the
// tests' vectors, so a vector must outlive its raster and keep its size meanwhile. Expected blur
// values are kernel weights times source bytes, with the fraction cut off.
filter_engine::raster rasterOver(std::vector<std::uint8_t>& bytes, int width, int height, int bytesPerTexel = 1)
{
	filter_engine::raster r;
	r.m_data = bytes.data();
	r.m_width = width;
	r.m_height = height;
	r.m_pitch = width * bytesPerTexel;
	r.m_bytes_per_texel = bytesPerTexel;
	return r;
}

filter blurOf(float x, float y)
{
	filter f;
	f.m_id = filter::BLUR;
	f.m_blur_x = x;
	f.m_blur_y = y;
	return f;
}

TEST(FilterEngine, KernelOfOneAndAHalfHasThreeWeights)
{
	// build_kernel returns the radius r and fills w[0] to w[2r]: 1.5 gives radius 1 and three
	// weights that sum to about 1. The array has room for the largest radius because later calls
	// here reach it.
	float w[2 * filter_engine::kMaxRadius + 1];
	ASSERT_EQ(filter_engine::build_kernel(1.5f, w), 1);
	EXPECT_NEAR(w[0], 0.1065f, 1e-4);
	EXPECT_NEAR(w[1], 0.7870f, 1e-4);
	EXPECT_NEAR(w[2], 0.1065f, 1e-4);
	EXPECT_EQ(filter_engine::build_kernel(0.4f, w), -1);
	// A movie's 255-pixel blur stays inside the 255-weight kernel.
	EXPECT_EQ(filter_engine::build_kernel(255.0f, w), filter_engine::kMaxRadius);
	// 1e30 does not fit in an int, so the radius has to be limited rather than simply converted.
	// NaN counts as no blur, with the same -1 as a radius that is too small.
	EXPECT_EQ(filter_engine::build_kernel(1e30f, w), filter_engine::kMaxRadius);
	EXPECT_EQ(filter_engine::build_kernel(std::nanf(""), w), -1);
}

TEST(FilterEngine, TapsOutsideTheRowAreDroppedNotRenormalised)
{
	std::vector<std::uint8_t> in = {200};
	std::vector<std::uint8_t> out = {0};
	filter_engine::params p;
	p.m_filter = blurOf(1.5f, 0.0f);
	p.m_source = rasterOver(in, 1, 1);
	p.m_destination = rasterOver(out, 1, 1);
	filter_engine::apply_blur_h(p);
	// Only the centre tap lands on the one-texel row: 0.7870 * 200 = 157.4, cut to 157. Dividing
	// by the sum of the weights used would give 200 back.
	EXPECT_EQ(out[0], static_cast<std::uint8_t>(0.7870f * 200)); // 157
}

TEST(FilterEngine, FourByteTexelsComeOutWithColoursTimesAlpha)
{
	std::vector<std::uint8_t> in = {200, 100, 50, 128};
	std::vector<std::uint8_t> out(4, 0);
	filter_engine::params p;
	p.m_filter = blurOf(1.5f, 0.0f);
	p.m_source = rasterOver(in, 1, 1, 4);
	p.m_destination = rasterOver(out, 1, 1, 4);
	filter_engine::apply_blur_h(p);
	float w[3];
	filter_engine::build_kernel(1.5f, w);
	const float a = 128.0f / 255.0f;
	// With alpha 128, a is about 0.502, so the first colour is 0.787 * 0.502 * 200 = 79.0, stored
	// as 79. Alpha takes the weight alone: 0.787 * 128 = 100.7, stored as 100.
	EXPECT_EQ(out[0], static_cast<std::uint8_t>(w[1] * a * 200));
	EXPECT_EQ(out[1], static_cast<std::uint8_t>(w[1] * a * 100));
	EXPECT_EQ(out[2], static_cast<std::uint8_t>(w[1] * a * 50));
	EXPECT_EQ(out[3], static_cast<std::uint8_t>(w[1] * 128));
}

TEST(FilterEngine, TooSmallARadiusOrNoRowsChangesNothing)
{
	struct SCase
	{
		float blur;
		int height;
	};
	const SCase cases[] = {{0.4f, 3}, {0.0f, 3}, {2.0f, 0}};
	for (const SCase& c : cases)
	{
		std::vector<std::uint8_t> in(9, 90);
		// The 7s differ from the source's 90s, so even a plain copy of the rows would be noticed.
		std::vector<std::uint8_t> out(9, 7);
		filter_engine::params p;
		p.m_filter = blurOf(c.blur, c.blur);
		p.m_source = rasterOver(in, 3, c.height);
		p.m_destination = rasterOver(out, 3, c.height);
		filter_engine::apply_blur_h(p);
		filter_engine::apply_blur_v(p);
		EXPECT_EQ(out, std::vector<std::uint8_t>(9, 7)) << c.blur << " " << c.height;
	}
}

TEST(FilterEngine, BlurFilterSpreadsAlongTheAxesItNames)
{
	struct SCase
	{
		const char* name;
		float x, y;
		bool rowSpread, columnSpread, cornerSpread;
	};
	const SCase cases[] = {
		{"x only", 1.5f, 0.0f, true, false, false},
		{"y only", 0.0f, 1.5f, false, true, false},
		{"both", 1.5f, 1.5f, true, true, true},
		{"neither", 0.0f, 0.0f, false, false, false},
	};
	for (const SCase& c : cases)
	{
		std::vector<std::uint8_t> a(25, 0);
		std::vector<std::uint8_t> b(25, 0);
		a[12] = 255; // the centre of 5 x 5
		filter_engine::params p;
		p.m_filter = blurOf(c.x, c.y);
		p.m_source = rasterOver(a, 5, 5);
		p.m_destination = rasterOver(b, 5, 5);
		filter_engine::apply(p);
		// Read the result through p.m_destination, not b: apply may leave the destination pointing
		// at the source's memory, as the glow case below shows.
		const filter_engine::raster& result = p.m_destination;
		auto at = [&](int x, int y) { return result.row(y)[x]; };
		EXPECT_EQ(at(1, 2) != 0, c.rowSpread) << c.name;
		EXPECT_EQ(at(2, 1) != 0, c.columnSpread) << c.name;
		// A corner texel needs both passes: 255 * 0.1065 is cut to 27, then 27 * 0.1065 to 2,
		// which is still not zero.
		EXPECT_EQ(at(1, 1) != 0, c.cornerSpread) << c.name;
		EXPECT_EQ(at(0, 2), 0) << c.name; // radius 1 reaches one texel
		EXPECT_NE(at(2, 2), 0) << c.name;
	}
}

TEST(FilterEngine, DropShadowCopiesTheRowsAndGlowGivesAnEmptyImage)
{
	std::vector<std::uint8_t> in = {1, 2, 3, 9, 4, 5, 6, 9};
	std::vector<std::uint8_t> out(8, 0);
	filter_engine::params p;
	p.m_filter.m_id = filter::DROP_SHADOW;
	p.m_source = rasterOver(in, 3, 2);
	// Each source row is three texels and one padding byte, the 9s. The destination keeps pitch 3,
	// so the copied rows close up into six bytes and the last two stay 0.
	p.m_source.m_pitch = 4;
	p.m_destination = rasterOver(out, 3, 2);
	filter_engine::apply(p);
	EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 0, 0}));

	p.m_filter.m_id = filter::GLOW;
	filter_engine::apply(p);
	EXPECT_EQ(p.m_destination.m_data, in.data());
	EXPECT_EQ(in, (std::vector<std::uint8_t>{0, 0, 0, 9, 0, 0, 0, 9}));
}

} // namespace
