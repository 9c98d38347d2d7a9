// The render handler on Mesa's OpenGL ES 1.1 through the engine's fixed-function driver, in a
// 480 x 320 pbuffer: fills, alpha, colour transforms, lines, snapped glyph quads, nested masks
// and the multiply mode, read back at pixels worked out by hand.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "brix/Fs.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/StubDevice.h"
#include "fixtures/TempDir.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/COpenGLESDriver.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "vecta/ObjectModelFixture.h"
#include "vecta/bitmap_info_ogl.h"
#include "vecta/image.h"
#include "vecta/render/MenuEffectsFixture.h"
#include "vecta/vecta_memory.h"
#include "vecta/vecta_render_handler_lumora.h"

namespace render_pixels_test
{
namespace lv = lumora::video;
constexpr int kWidth = 480;
constexpr int kHeight = 320;

class GLDevice : public StubDevice
{
public:
	GLDevice(const TempDir& dir, const lumora::SCreationParameters& parameters) : StubDevice(parameters)
	{
		Roots.SetDataDir(dir.path().c_str());
		FileSystem = new lumora::io::CBrixFileSystem(&Roots);
		auto* driver = new lv::COpenGLESDriver(this, *lv::CFixedGLProcSet::getSystem());
		Initialised = driver->initialise(lumora::core::dimension2d<int>(kWidth, kHeight), false);
		VideoDriver = driver;
	}
	brix::Fs Roots;
	bool Initialised = false;
};

::testing::AssertionResult near(const std::array<std::uint8_t, 4>& got, int r, int g, int b, int tolerance = 1)
{
	if (std::abs(got[0] - r) <= tolerance && std::abs(got[1] - g) <= tolerance && std::abs(got[2] - b) <= tolerance)
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << "got (" << int(got[0]) << ", " << int(got[1]) << ", " << int(got[2])
										 << "), want (" << r << ", " << g << ", " << b << ")";
}

lumora::SCreationParameters glParameters()
{
	lumora::SCreationParameters parameters;
	parameters.DriverType = 2;
	parameters.WindowWidth = kWidth;
	parameters.WindowHeight = kHeight;
	return parameters;
}

struct RenderPixelsTest : ::testing::Test
{
	RenderPixelsTest() : context(kWidth, kHeight)
	{
		if (!context.valid() || lv::CFixedGLProcSet::getSystem() == nullptr)
			return;
		EXPECT_TRUE(dir.write("gamemenu_effects.bdae", render_test::menuEffectsContainer()));
		device = new GLDevice(dir, glParameters());
		if (!device->Initialised)
			return;
		driver = device->getVideoDriver();
		handler = std::make_unique<vecta::render_handler_lumora>(driver);
	}
	~RenderPixelsTest() override
	{
		handler.reset();
		if (device)
			device->drop();
	}
	bool ready() const { return handler && handler->has_materials(); }

	//! Clears to the background and opens a frame of the whole pbuffer (1 pixel = 20 twips).
	void begin(lv::SColor background = lv::SColor(0, 0, 0, 255))
	{
		driver->beginScene();
		driver->setClearColor(background);
		driver->clearBuffers(lv::ECB_COLOR | lv::ECB_DEPTH);
		handler->begin_display(vecta::rgba(), 0, 0, kWidth, kHeight, 0, kWidth * 20.0f, 0, kHeight * 20.0f);
	}
	void end()
	{
		handler->end_display();
		driver->endScene();
	}
	//! A rectangle in pixels, filled in the current fill style.
	void rectangle(float x0, float y0, float x1, float y1)
	{
		const float points[8] = {x0 * 20, y0 * 20, x1 * 20, y0 * 20, x0 * 20, y1 * 20, x1 * 20, y1 * 20};
		handler->draw_mesh_strip(points, 4);
	}
	std::array<std::uint8_t, 4> at(int x, int y) { return context.pixel(x, y); }

	vecta_test::VectaLog log;
	GLTestContext context;
	TempDir dir;
	GLDevice* device = nullptr;
	lv::IVideoDriver* driver = nullptr;
	std::unique_ptr<vecta::render_handler_lumora> handler;
};

#define REQUIRE_GL()                                                                                                   \
	if (!ready())                                                                                                      \
	GTEST_SKIP() << "no EGL pbuffer context or no materials: " << log.text()

TEST_F(RenderPixelsTest, ASolidFillCoversExactlyItsPixels)
{
	REQUIRE_GL();
	begin();
	handler->fill_style_color(0, vecta::rgba(200, 100, 50, 255));
	rectangle(40, 40, 200, 120);
	end();
	EXPECT_TRUE(near(at(100, 80), 200, 100, 50));
	EXPECT_TRUE(near(at(40, 40), 200, 100, 50));
	EXPECT_TRUE(near(at(199, 119), 200, 100, 50));
	for (const auto& xy : {std::array<int, 2>{39, 80}, {200, 80}, {100, 39}, {100, 120}})
		EXPECT_TRUE(near(at(xy[0], xy[1]), 0, 0, 0)) << xy[0] << ", " << xy[1];
}

TEST_F(RenderPixelsTest, AlphaAndTheColourTransformHalveTheColourOverBlack)
{
	REQUIRE_GL();
	begin();
	handler->fill_style_color(0, vecta::rgba(200, 100, 50, 128));
	rectangle(40, 40, 200, 120);
	vecta::cxform half;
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
		const float points[4] = {800.0f / c.scale, y, 4000.0f / c.scale, y};
		handler->draw_line_strip(points, 2);
		handler->set_matrix(vecta::matrix());
		end();
		int lit = 0;
		for (int row = 90; row < 110; ++row)
			lit += at(100, row)[0] > 128 ? 1 : 0;
		EXPECT_EQ(lit, c.pixels) << c.width << " twips at scale " << c.scale;
	}
}

TEST_F(RenderPixelsTest, SnappedGlyphQuadsStartOnWholePixels)
{
	REQUIRE_GL();
	unsigned char coverage[16];
	std::fill(std::begin(coverage), std::end(coverage), 255);
	vecta::smart_ptr<vecta::bitmap_info> glyph = handler->create_bitmap_info_alpha(4, 4, coverage);
	struct Case
	{
		float x;
		int column;
	};
	for (const Case& c : {Case{25, 1}, Case{30, 2}, Case{-25, 0}})
	{
		begin();
		const vecta::rect quad{c.x, c.x + 200, 200, 400};
		handler->draw_bitmap(vecta::matrix(), glyph.get_ptr(), quad, vecta::rect{0, 1, 0, 1}, vecta::rgba(255, 255, 255, 255));
		end();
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
	handler->set_blend_mode(3); // ignored while the mask is submitted
	rectangle(120, 120, 280, 280);
	handler->end_submit_mask();
	handler->fill_style_color(0, vecta::rgba(255, 0, 0, 255));
	rectangle(0, 0, 480, 320);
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

TEST_F(RenderPixelsTest, TexturesPickTheDiffuseColourByTheirFormat)
{
	REQUIRE_GL();
	vecta::BufferedRenderer& renderer = handler->get_renderer();
	vecta::BufferedRenderer::MaterialData& normal = renderer.getMaterialData(0);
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
		handler->draw_bitmap(vecta::matrix(), c.bitmap, vecta::rect{0, 200, 0, 200}, vecta::rect{0, 1, 0, 1},
							 vecta::rgba(255, 255, 255, 255));
		end();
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
