// Fills, alpha, colour transforms, lines, snapped glyph quads, nested masks and the multiply
// mode drawn by the render handler on OpenGL ES 1.1, read back at pixels worked out by hand.
#include <gtest/gtest.h>

#include <cstring>

#include "fixtures/LogCapture.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/ITexture.h"
#include "vecta/bitmap_info_ogl.h"
#include "vecta/image.h"
#include "vecta/render/gl/GLRenderSupport.h"

namespace render_pixels_test
{
namespace lv = lumora::video;
using RenderPixelsTest = render_gl_test::GLRenderFixture;
using render_gl_test::near;

TEST_F(RenderPixelsTest, ASolidFillCoversExactlyItsPixels)
{
	// Has to stand in the test body, before any drawing: the macro skips or fails by returning
	// from the enclosing function, and without a context the driver and handler are null.
	REQUIRE_GL();
	begin();
	handler->fill_style_color(0, vecta::rgba(200, 100, 50, 255));
	rectangle(40, 40, 200, 120);
	end();
	EXPECT_TRUE(near(at(100, 80), 200, 100, 50));
	EXPECT_TRUE(near(at(40, 40), 200, 100, 50));
	EXPECT_TRUE(near(at(199, 119), 200, 100, 50));
	// One pixel beyond each side. A rectangle from 40 to 200 owns the pixels 40 to 199, since a
	// pixel belongs to it when its centre, such as 199.5, lies inside.
	for (const auto& xy : {std::array<int, 2>{39, 80}, {200, 80}, {100, 39}, {100, 120}})
		EXPECT_TRUE(near(at(xy[0], xy[1]), 0, 0, 0)) << xy[0] << ", " << xy[1];
}

TEST_F(RenderPixelsTest, AlphaAndTheColourTransformHalveTheColourOverBlack)
{
	REQUIRE_GL();
	begin();
	// Alpha 128 over black leaves 200 * 128 / 255 = 100.4 of the red; the wider tolerance of the
	// check below leaves room for rounding in the blend.
	handler->fill_style_color(0, vecta::rgba(200, 100, 50, 128));
	rectangle(40, 40, 200, 120);
	vecta::cxform half;
	// Column 0 holds the factors. Alpha's row is left alone, so the second rectangle stays opaque
	// and is darkened by the transform, not by blending: 200 * 0.5 = 100.
	for (int c = 0; c < 3; ++c)
		half.m_[c][0] = 0.5f;
	handler->set_cxform(half);
	handler->fill_style_color(0, vecta::rgba(200, 100, 50, 255));
	rectangle(240, 40, 400, 120);
	handler->set_cxform(vecta::cxform());
	end();
	EXPECT_TRUE(near(at(100, 80), 100, 50, 25, 2));
	EXPECT_TRUE(near(at(300, 80), 100, 50, 25));
}

TEST_F(RenderPixelsTest, MultiplyOfGreyOverGrey)
{
	REQUIRE_GL();
	begin();
	handler->fill_style_color(0, vecta::rgba(200, 200, 200, 255));
	rectangle(0, 0, 480, 320);
	// Mode 3 multiplies with what is already drawn: 200 * 128 / 255 = 100.4. The grey background
	// has to come first, as over the black clear colour the product would be 0.
	handler->set_blend_mode(3);
	handler->fill_style_color(0, vecta::rgba(128, 128, 128, 255));
	rectangle(40, 40, 200, 120);
	handler->set_blend_mode(0);
	end();
	EXPECT_TRUE(near(at(100, 80), 100, 100, 100, 2));
	EXPECT_TRUE(near(at(300, 80), 200, 200, 200));
}

TEST_F(RenderPixelsTest, LinesArePixelWideAndScaleWithTheMatrix)
{
	REQUIRE_GL();
	struct Case
	{
		// In twips, before the matrix. 20 twips are one pixel, so scale 3 makes three; width 0
		// still draws a line of one pixel.
		float width;
		float scale;
		int pixels;
	};
	for (const Case& c : {Case{20, 1, 1}, Case{20, 3, 3}, Case{0, 1, 1}})
	{
		begin();
		vecta::matrix m;
		m.m_[0][0] = m.m_[1][1] = c.scale;
		handler->set_matrix(m);
		handler->line_style_color(vecta::rgba(255, 255, 255, 255));
		handler->line_style_width(c.width);
		// Along the middle of row 100: y = 100.5 pixels after the matrix.
		const float y = 2010.0f / c.scale;
		// Dividing by the scale cancels the matrix, so each case runs from pixel 40 to 200 and
		// crosses the column read below.
		const float points[4] = {800.0f / c.scale, y, 4000.0f / c.scale, y};
		handler->draw_line_strip(points, 2);
		handler->set_matrix(vecta::matrix());
		end();
		int lit = 0;
		// Counts the lit rows of one column around the line. Three pixels centred on 100.5 light
		// the rows 99, 100 and 101.
		for (int row = 90; row < 110; ++row)
			lit += at(100, row)[0] > 128 ? 1 : 0;
		EXPECT_EQ(lit, c.pixels) << c.width << " twips at scale " << c.scale;
	}
}

TEST_F(RenderPixelsTest, SnappedGlyphQuadsStartOnWholePixels)
{
	REQUIRE_GL();
	unsigned char coverage[16];
	// Full coverage everywhere, so the quad's first column is as bright as the rest and marks
	// where it starts.
	std::fill(std::begin(coverage), std::end(coverage), 255);
	vecta::smart_ptr<vecta::bitmap_info> glyph = handler->create_bitmap_info_alpha(4, 4, coverage);
	struct Case
	{
		float x;
		int column;
	};
	// 25 twips are 1.25 pixels and snap to 1; 30 are 1.5 and snap to 2. At -25 the quad starts
	// left of the screen, so its first visible column is 0.
	for (const Case& c : {Case{25, 1}, Case{30, 2}, Case{-25, 0}})
	{
		begin();
		const vecta::rect quad{c.x, c.x + 200, 200, 400};
		handler->draw_bitmap(vecta::matrix(), glyph.get_ptr(), quad, vecta::rect{0, 1, 0, 1}, vecta::rgba(255, 255, 255, 255));
		end();
		// Stays -1 when nothing is lit, so a quad that was not drawn cannot pass for one at column
		// 0.
		int first = -1;
		for (int x = 0; x < 20 && first < 0; ++x)
			if (at(x, 15)[0] > 128)
				first = x;
		EXPECT_EQ(first, c.column) << c.x;
	}
}

TEST_F(RenderPixelsTest, NestedMasksShowOnlyTheirIntersectionUntilBothAreDisabled)
{
	REQUIRE_GL();
	begin();
	handler->fill_style_color(0, vecta::rgba(255, 255, 255, 255));
	handler->begin_submit_mask();
	rectangle(40, 40, 200, 200);
	handler->end_submit_mask();
	handler->begin_submit_mask();
	// The mode is not set back before the red fill. Were it in force there, red multiplied with
	// the black background would stay black, and the check at (160, 160) would fail.
	handler->set_blend_mode(3); // ignored while the mask is submitted
	rectangle(120, 120, 280, 280);
	handler->end_submit_mask();
	handler->fill_style_color(0, vecta::rgba(255, 0, 0, 255));
	// Covers the whole screen, but only the masks' common square, 120 to 200 both ways, lets it
	// through.
	rectangle(0, 0, 480, 320);
	// Drops the inner mask only; the outer one, 40 to 200, applies again until the second call.
	handler->disable_mask();
	handler->fill_style_color(0, vecta::rgba(0, 255, 0, 255));
	rectangle(0, 0, 30, 30); // outside the outer mask: hidden
	rectangle(60, 60, 80, 80); // inside it: shown
	handler->disable_mask();
	handler->fill_style_color(0, vecta::rgba(0, 0, 255, 255));
	rectangle(400, 0, 480, 320);
	end();
	EXPECT_TRUE(near(at(160, 160), 255, 0, 0)) << "inside both masks";
	EXPECT_TRUE(near(at(80, 160), 0, 0, 0)) << "inside the outer mask only";
	EXPECT_TRUE(near(at(240, 240), 0, 0, 0)) << "inside the inner mask only";
	EXPECT_TRUE(near(at(10, 10), 0, 0, 0)) << "outside the restored outer mask";
	EXPECT_TRUE(near(at(70, 70), 0, 255, 0)) << "inside the restored outer mask";
	EXPECT_TRUE(near(at(440, 160), 0, 0, 255)) << "everywhere after both";
}

TEST_F(RenderPixelsTest, BitmapFillsRepeatOrStretchTheirEdgeTexels)
{
	REQUIRE_GL();
	vecta::image_rgb picture(4, 1);
	std::uint8_t* row = vecta::scanline(&picture, 0);
	const std::uint8_t texels[12] = {250, 0, 0, 0, 250, 0, 0, 0, 250, 250, 250, 0};
	std::memcpy(row, texels, sizeof(texels));
	vecta::smart_ptr<vecta::bitmap_info> bitmap = handler->create_bitmap_info_rgb(&picture);
	// Nearest sampling keeps neighbouring texels from mixing, so each check sees one pure colour.
	bitmap->set_mag_filter(vecta::bitmap_info::FILTER_NEAREST);
	bitmap->set_min_filter(vecta::bitmap_info::FILTER_NEAREST);
	// One texel per 10 pixels (200 twips): the fill of 0..80 pixels spans two bitmap widths.
	vecta::matrix toTexels;
	// Maps twips to texels. Pixel 25 has its centre at 510 twips, texel 2.55, which is blue. Pixel
	// 45 is at 910 twips, texel 4.55, past the four: repeating gives texel 0, red, and clamping
	// gives texel 3, yellow.
	toTexels.m_[0][0] = toTexels.m_[1][1] = 1.0f / 200.0f;
	struct Case
	{
		vecta::render_handler::bitmap_wrap_mode wrap;
		std::array<int, 3> second;
	};
	for (const Case& c : {Case{vecta::render_handler::WRAP_REPEAT, {250, 0, 0}},
						  Case{vecta::render_handler::WRAP_CLAMP, {250, 250, 0}}})
	{
		begin();
		handler->fill_style_bitmap(0, bitmap.get_ptr(), toTexels, c.wrap);
		rectangle(0, 0, 80, 10);
		end();
		EXPECT_TRUE(near(at(5, 5), 250, 0, 0)) << c.wrap;
		EXPECT_TRUE(near(at(25, 5), 0, 0, 250)) << c.wrap;
		EXPECT_TRUE(near(at(45, 5), c.second[0], c.second[1], c.second[2])) << "one bitmap width on, wrap " << c.wrap;
	}
}

TEST_F(RenderPixelsTest, ABlankGlyphCanvasKeepsItsTexelsForTheCPUWhileOtherBitmapsFreeThem)
{
	REQUIRE_GL();
	// A glyph cache's blank canvas is locked after its first upload; any other bitmap's CPU
	// pixels go with that upload.
	LogCapture log(lumora::ELL_WARNING);
	// The null coverage asks for a blank canvas; the glyph below brings its own 16 bytes. The log
	// capture already runs, so it also hears what their creation and upload report.
	vecta::smart_ptr<vecta::bitmap_info> canvas = handler->create_bitmap_info_alpha(16, 16, nullptr);
	unsigned char coverage[16] = {};
	vecta::smart_ptr<vecta::bitmap_info> glyph = handler->create_bitmap_info_alpha(4, 4, coverage);
	canvas->layout();
	glyph->layout();
	ASSERT_TRUE(canvas->get_texture() && glyph->get_texture());
	EXPECT_EQ(glyph->get_texture()->getData(), nullptr);
	const std::uint8_t* texels = canvas->lock();
	ASSERT_NE(texels, nullptr);
	EXPECT_EQ(texels[0], 0);
	// The last of 16 * 16 texels at one byte each: the whole canvas can be read, not just its
	// start.
	EXPECT_EQ(texels[16 * 16 - 1], 0);
	canvas->unlock();
	EXPECT_FALSE(log.contains("reallocating client data", lumora::ELL_WARNING)) << log.text();
}

TEST_F(RenderPixelsTest, TexturesPickTheDiffuseColourByTheirFormat)
{
	REQUIRE_GL();
	vecta::BufferedRenderer& renderer = handler->get_renderer();
	vecta::BufferedRenderer::MaterialData& normal = renderer.getMaterialData(0);
	// 0xFFFF means that the material has no such parameter, so the reads below need these checks
	// first.
	ASSERT_NE(normal.diffuseParameter, 0xFFFF);
	ASSERT_NE(normal.textureParameter, 0xFFFF);
	unsigned char coverage[16] = {};
	vecta::smart_ptr<vecta::bitmap_info> glyphs = handler->create_bitmap_info_alpha(4, 4, coverage);
	vecta::image_rgb picture(4, 4);
	vecta::smart_ptr<vecta::bitmap_info> bitmap = handler->create_bitmap_info_rgb(&picture);
	struct Case
	{
		vecta::bitmap_info* bitmap;
		std::uint8_t rgb;
	};
	for (const Case& c : {Case{glyphs.get_ptr(), 255}, Case{bitmap.get_ptr(), 0}})
	{
		begin();
		// Both cases pass the same white, so a different diffuse colour can only come from the
		// kind of texture.
		handler->draw_bitmap(vecta::matrix(), c.bitmap, vecta::rect{0, 200, 0, 200}, vecta::rect{0, 1, 0, 1},
							 vecta::rgba(255, 255, 255, 255));
		end();
		// A value neither case expects, so a parameter that was not written cannot pass.
		lv::SColor diffuse(9, 9, 9, 9);
		ASSERT_TRUE(normal.material->getParameter(normal.diffuseParameter, 0, diffuse));
		EXPECT_EQ(diffuse, lv::SColor(c.rgb, c.rgb, c.rgb, 0));
		boost::intrusive_ptr<lv::ITexture> bound;
		ASSERT_TRUE(normal.material->getParameter(normal.textureParameter, 0, bound));
		EXPECT_EQ(bound.get(), c.bitmap->get_texture());
	}
	handler->reset();
	boost::intrusive_ptr<lv::ITexture> bound;
	normal.material->getParameter(normal.textureParameter, 0, bound);
	EXPECT_FALSE(bound) << "no engine texture stays referenced by the materials";
}

} // namespace render_pixels_test
