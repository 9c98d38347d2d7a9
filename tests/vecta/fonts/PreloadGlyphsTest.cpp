// The facade's font operations on a context of its own: glyphs preloaded by code and by UTF-8
// text, with and without a glow, and ClearFonts emptying both providers and their caches.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../menufx/RenderFXTestSupport.h"
#include "FontTestSupport.h"
#include "vecta/bitmap_glyph_texture_cache.h"
#include "vecta/character.h"
#include "vecta/default_bitmap_glyph_provider.h"
#include "vecta/effect.h"
#include "vecta/glyph_provider.h"
#include "vecta/glyph_texture_cache.h"
#include "vecta/player_context.h"
#include "vecta/render_cache.h"

using namespace vecta_test;

namespace
{

// Drives the font operations through the facade and reads their effect from the context's two
// providers. SetUp maps the font, creates a context with both caches and loads a small movie into
// it, and the preload calls then work on that context's caches. Used counts, the cache counter and
// the texture bytes tell a fresh rendering from a hit. The loaded movie also supplies the text
// field whose render record ClearFonts must invalidate.
class PreloadGlyphsTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(FontFiles::dejaVuInstalled());
		Fonts.copyDejaVu("font_latin.ttf");
		Fonts.map("Sans", "font_latin.ttf");
		RenderFX::InitializationParameters parameters{};
		parameters.glyphCacheWidth = parameters.glyphCacheHeight = 512;
		parameters.bitmapGlyphCacheWidth = parameters.bitmapGlyphCacheHeight = 64;
		parameters.loadFontsInMemory = true;
		parameters.glyphScale = 1.0f;
		Context = RenderFX::CreateContext(parameters);
		// The movie has to be in the memory file system before Load asks for it by name.
		Files.add("menu.swf", MenuMovieBuilder().build({textField("field")}));
		ASSERT_TRUE(Fx.Load("menu.swf", Context.get_ptr()));
	}
	void TearDown() override { Fx.Unload(); }

	vecta::glyph_texture_cache* cache() { return Context->m_glyph_provider->get_texture_cache(); }

	// Members are destroyed in reverse order: the movie goes first, then its context, and the
	// runtime set-up last. Keep Fx below everything it uses.
	SRuntimeSetUp Runtime;
	VectaLog Log;
	MemoryFileSystem Files;
	LockableRenderHandler Handler;
	FontFiles Fonts;
	vecta::smart_ptr<vecta::player_context> Context;
	TestRenderFX Fx;
};

TEST_F(PreloadGlyphsTest, CreateContextBuildsBothProvidersFromTheParameters)
{
	ASSERT_NE(Context->m_glyph_provider, nullptr);
	ASSERT_NE(Context->m_bitmap_glyph_provider, nullptr);
	EXPECT_EQ(cache()->get_width() * 1000 + cache()->get_height(), 512512);
	EXPECT_TRUE(Context->m_glyph_provider->m_load_in_memory);
	vecta::bitmap_glyph_texture_cache* bitmapCache = Context->m_bitmap_glyph_provider->get_texture_cache();
	ASSERT_NE(bitmapCache, nullptr);
	EXPECT_EQ(bitmapCache->get_bytes_per_texel(), 4);
}

TEST_F(PreloadGlyphsTest, TextAndCodesFillTheSameRegionsOnce)
{
	EXPECT_EQ(Fx.PreloadGlyphs("Hi", "Sans", 16, false, false, nullptr), 2);
	EXPECT_EQ(cache()->get_used_count(), 2);
	// The counter, the used count and a copy of the texels are kept so that the second preload can
	// be shown to change none of them.
	const auto counter = cache()->get_counter();
	const std::vector<std::uint8_t> texels = Handler.Made[0]->Bytes;
	// Makes sure something was drawn; comparing two blank textures later would prove nothing.
	EXPECT_NE(texels, std::vector<std::uint8_t>(texels.size(), 0));

	// The codes of H and i, the same two glyphs as in the text above.
	const unsigned short codes[] = {72, 105};
	EXPECT_EQ(Fx.PreloadGlyphs(codes, 2, "Sans", 16, false, false, nullptr), 2);
	EXPECT_EQ(cache()->get_used_count(), 2);
	EXPECT_EQ(cache()->get_counter(), counter);
	EXPECT_EQ(Handler.Made[0]->Bytes, texels);

	// Empty text and a count of 0 both return 0 and leave the cache alone.
	EXPECT_EQ(Fx.PreloadGlyphs("", "Sans", 16, false, false, nullptr), 0);
	EXPECT_EQ(Fx.PreloadGlyphs(codes, 0, "Sans", 16, false, false, nullptr), 0);
	EXPECT_EQ(cache()->get_used_count(), 2);
	// A font without a file counts its codes and renders nothing.
	EXPECT_EQ(Fx.PreloadGlyphs("Hi", "Nowhere", 16, false, false, nullptr), 2);
	EXPECT_EQ(cache()->get_used_count(), 2);
}

TEST_F(PreloadGlyphsTest, AGlowFilterPreloadsTheGlowVariant)
{
	vecta::filter glow;
	glow.m_id = vecta::filter::GLOW;
	glow.m_blur_x = 2.0f;
	glow.m_blur_y = 3.9f;
	// The plain glyph goes in first, so the glow has to add a second region and cannot reuse this
	// one.
	ASSERT_EQ(Fx.PreloadGlyphs("H", "Sans", 16, false, false, nullptr), 1);
	ASSERT_EQ(Fx.PreloadGlyphs("H", "Sans", 16, false, false, &glow), 1);
	EXPECT_EQ(cache()->get_used_count(), 2);
	vecta::face_entity* face = Context->m_glyph_provider->get_face_entity("Sans", false, false);
	vecta::glyph_texture_cache::filter_info info;
	info.m_glow = 3; // the larger radius, truncated
	// A region is found only by its whole key: face, code, size and filter bits. The face comes
	// from the same provider, which returns the entity the preload used.
	EXPECT_NE(cache()->find_region(vecta::texture_cache::key(face, 'H', 16, info.bits())), nullptr);
}

TEST_F(PreloadGlyphsTest, ClearFontsEmptiesBothTablesAndCachesAndInvalidatesRenderCaches)
{
	ASSERT_EQ(Fx.PreloadGlyphs("Hi", "Sans", 16, false, false, nullptr), 2);
	vecta::bitmap_glyph_provider* bitmaps = Context->m_bitmap_glyph_provider;
	// The bitmap provider cannot use a TrueType file, but the failed lookup still leaves an entry,
	// and that is what the count of 1 below sees.
	bitmaps->get_font_entity("Sans", false, false);
	EXPECT_EQ(Context->m_glyph_provider->get_face_count(), 1);
	EXPECT_EQ(bitmaps->get_font_count(), 1);
	vecta::render_cache record;
	vecta::character* field = Fx.Find("field");
	ASSERT_NE(field, nullptr);
	EXPECT_TRUE(record.is_valid(field));
	const auto bitmapVersion = bitmaps->get_texture_cache()->get_version();

	RenderFX::ClearFonts(Context.get_ptr());
	EXPECT_EQ(Context->m_glyph_provider->get_face_count(), 0);
	EXPECT_EQ(bitmaps->get_font_count(), 0);
	EXPECT_EQ(cache()->get_used_count(), 0);
	// No bitmap glyph was rendered here, so a used count would be 0 before and after; only the
	// version shows that this cache was reset too.
	EXPECT_NE(bitmaps->get_texture_cache()->get_version(), bitmapVersion);
	// Asking also brings the record up to date: the first call after ClearFonts says false, the
	// second true. An extra call in between would hide the invalidation.
	EXPECT_FALSE(record.is_valid(field));
	EXPECT_TRUE(record.is_valid(field));
}

} // namespace
