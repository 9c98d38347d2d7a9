// The facade's preloading of every text field of a movie: each field's text without markup, in
// its font and size, once per filter and once plain.
#include <gtest/gtest.h>

#include "../fonts/FontTestSupport.h"
#include "../menufx/RenderFXTestSupport.h"
#include "vecta/edit_text_character.h"
#include "vecta/effect.h"
#include "vecta/face_entity.h"
#include "vecta/glyph_provider.h"
#include "vecta/glyph_texture_cache.h"
#include "vecta/player_context.h"

using namespace vecta_test;

namespace
{

TEST(PreloadFieldsTest, EachFieldsTextIsPreloadedPerFilterAndPlain)
{
	ASSERT_TRUE(FontFiles::dejaVuInstalled());
	SRuntimeSetUp runtime;
	VectaLog log;
	MemoryFileSystem files;
	LockableRenderHandler handler;
	FontFiles fonts;
	fonts.copyDejaVu("sans.ttf");
	fonts.map("Sans", "sans.ttf");
	RenderFX::InitializationParameters parameters{};
	parameters.glyphCacheWidth = parameters.glyphCacheHeight = 512;
	parameters.glyphScale = 1.0f;
	parameters.loadFontsInMemory = true;
	vecta::smart_ptr<vecta::player_context> context = RenderFX::CreateContext(parameters);
	TestRenderFX fx;
	files.add("menu.swf", MenuMovieBuilder().build({textField("field")}));
	ASSERT_TRUE(fx.Load("menu.swf", context.get_ptr()));
	auto* field = static_cast<vecta::edit_text_character*>(fx.Find("field"));
	ASSERT_NE(field, nullptr);
	field->m_font = new (swf::MEMHINT_NONE) vecta::font(field->get_player());
	field->m_font->set_name("Sans");
	field->set_text_value("<p><b>Hi</b></p>", true);
	vecta::effect glow;
	vecta::filter f;
	f.m_id = vecta::filter::GLOW;
	f.m_blur_x = f.m_blur_y = 2;
	glow.m_filters.push_back(f);
	field->set_effect(glow);

	vecta::glyph_texture_cache* cache = context->m_glyph_provider->get_texture_cache();
	const int before = cache->get_used_count();
	EXPECT_TRUE(fx.PreloadGlyphs(static_cast<vecta::character*>(nullptr)));
	EXPECT_EQ(cache->get_used_count() - before, 4) << "H and i, plain and with the glow";
	vecta::face_entity* face = context->m_glyph_provider->get_face_entity("Sans", false, false);
	vecta::glyph_texture_cache::filter_info info;
	info.m_glow = 2;
	EXPECT_NE(cache->find_region(vecta::texture_cache::key(face, 'i', 12, info.bits())), nullptr);
	EXPECT_EQ(cache->find_region(vecta::texture_cache::key(face, '<', 12, 0)), nullptr) << "markup is not preloaded";
	fx.Unload();
}

} // namespace
