// The FreeType glyph cache drawn on Mesa's OpenGL ES 1.1: the region of 'H' at 32 px, uploaded by
// the handler's flush and drawn through draw_bitmap from the alpha cache texture, leaves ink
// inside the box worked out from FreeType's metrics and none outside it. The cache texture is
// written as glyph-cache.png in the tests' working folder of the build tree for a look.

#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FontTestSupport.h"
#include "vecta/font_file_path.h"
#include "vecta/glyph_provider.h"
#include "vecta/glyph_texture_cache.h"
#include "vecta/player_context.h"
#include "vecta/render/gl/GLRenderSupport.h"

namespace
{
using namespace render_gl_test;

using GlyphCachePixelsTest = GLRenderFixture;

TEST_F(GlyphCachePixelsTest, TheCachedGlyphDrawsInsideItsMetricsBox)
{
	REQUIRE_GL();
	ASSERT_TRUE(vecta_test::FontFiles::dejaVuInstalled());
	ASSERT_TRUE(dir.write("font_latin.ttf", vecta_test::FontFiles::dejaVuBytes()));
	vecta_test::sansCopyPath() = dir.file("font_latin.ttf");
	vecta::register_font_file_path_callback(vecta_test::copyOfSansHook);
	vecta::render_handler* previous = vecta::s_render_handler;
	vecta::s_render_handler = handler.get();
	{
		vecta::player_context context;
		context.m_glyph_provider = new vecta::glyph_provider(512, 512, false, 1.0f);
		vecta::glyph_provider* provider = context.m_glyph_provider;
		vecta::rect bounds;
		float advance = 0.0f;
		vecta::bitmap_info* texture = provider->get_char_image('H', "Sans", false, false, 32, &bounds, &advance);
		ASSERT_NE(texture, nullptr);
		vecta::face_entity* face = provider->get_face_entity("Sans", false, false);
		vecta::glyph_texture_cache::filter_info none;
		vecta::rect region;
		ASSERT_TRUE(provider->get_texture_cache()->get_glyph_region('H', face, 32, none, region));
		ASSERT_TRUE(provider->get_texture_cache()->is_locked());
		const std::uint8_t* texels = provider->get_texture_cache()->lock_texels();
		const std::vector<std::uint8_t> cacheTexels(texels, texels + 512 * 512);

		vecta_test::ReferenceFace reference;
		FT_GlyphSlot slot = reference.load('H', 32, FT_LOAD_RENDER);
		ASSERT_NE(slot, nullptr);
		const int inkWidth = static_cast<int>(slot->bitmap.width);
		const int inkRows = static_cast<int>(slot->bitmap.rows);

		// The region texel for texel at pixel (100, 100).
		const float w = region.m_x_max - region.m_x_min;
		const float h = region.m_y_max - region.m_y_min;
		handler->set_context(&context);
		begin();
		const vecta::rect quad{100 * 20.0f, (100 + w) * 20.0f, 100 * 20.0f, (100 + h) * 20.0f};
		const vecta::rect uv{region.m_x_min / 512, region.m_x_max / 512, region.m_y_min / 512, region.m_y_max / 512};
		handler->draw_bitmap(vecta::matrix(), texture, quad, uv, vecta::rgba(255, 255, 255, 255));
		end();
		handler->set_context(nullptr);
		EXPECT_FALSE(provider->get_texture_cache()->is_locked()); // the flush uploaded it

		int inside = 0;
		int outside = 0;
		for (int y = 90; y < 100 + static_cast<int>(h) + 10; ++y)
			for (int x = 90; x < 100 + static_cast<int>(w) + 10; ++x)
			{
				const bool lit = at(x, y)[0] > 64;
				const bool inBox = x >= 100 && x < 100 + inkWidth && y >= 100 && y < 100 + inkRows;
				(inBox ? inside : outside) += lit ? 1 : 0;
			}
		EXPECT_GT(inside, inkWidth * inkRows / 4);
		EXPECT_EQ(outside, 0);

		// The cache texture for a look, as it was uploaded.
		png_image image{};
		image.version = PNG_IMAGE_VERSION;
		image.width = 512;
		image.height = 512;
		image.format = PNG_FORMAT_GRAY;
		const std::string keptAs = std::string(KESTRANE_TEST_OUTPUT_DIR) + "/glyph-cache.png";
		EXPECT_TRUE(png_image_write_to_file(&image, keptAs.c_str(), 0, cacheTexels.data(), 512, nullptr));
	}
	vecta::s_render_handler = previous;
	vecta::register_font_file_path_callback(nullptr);
}

} // namespace
