#ifndef KESTRANE_TESTS_VECTA_TEXT_TEXTFIELDTESTSUPPORT_H
#define KESTRANE_TESTS_VECTA_TEXT_TEXTFIELDTESTSUPPORT_H

// Text fields in DejaVu Sans: a player whose context has a FreeType provider (scale 1) behind the
// test font hook, fields made from script-style definitions, and FreeType's own advances.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../ObjectModelFixture.h"
#include "../RecordingRenderHandler.h"
#include "../fonts/FontTestSupport.h"
#include "vecta/edit_text_character.h"
#include "vecta/edit_text_character_def.h"
#include "vecta/glyph_provider.h"
#include "vecta/player.h"
#include "vecta/player_context.h"

namespace vecta_test
{

class TextFieldFixture : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(FontFiles::dejaVuInstalled());
		Fonts.copyDejaVu("sans.ttf");
		Fonts.map("Sans", "sans.ttf");
		Context.m_glyph_provider = new vecta::glyph_provider(512, 512, true, 1.0f);
		Sans = new (swf::MEMHINT_NONE) vecta::font(Player.get_ptr());
		Sans->set_name("Sans");
	}

	//! A field of width × 400 twips in Sans at 240 twips (12 pixels).
	vecta::smart_ptr<vecta::edit_text_character> field(float width, bool multiline = true, int align = 0)
	{
		vecta::smart_ptr<vecta::edit_text_character_def> def(
			new (swf::MEMHINT_NONE) vecta::edit_text_character_def(Player.get_ptr(), 0, 20));
		def->m_rect.m_x_max = width;
		def->m_font = Sans;
		def->m_multiline = multiline;
		def->m_alignment = align;
		Defs.push_back(def);
		return vecta::smart_ptr<vecta::edit_text_character>(
			new (swf::MEMHINT_NONE) vecta::edit_text_character(Player.get_ptr(), nullptr, def.get_ptr(), 1));
	}
	//! FreeType's advance of the code at 12 pixels, in twips.
	float advance(unsigned code)
	{
		FT_GlyphSlot slot = Reference.load(code, 12, FT_LOAD_DEFAULT);
		return slot ? static_cast<float>(slot->metrics.horiAdvance) / 64.0f * 20.0f : 0.0f;
	}
	float advance(const std::string& text)
	{
		float sum = 0;
		for (unsigned char c : text)
			sum += advance(c);
		return sum;
	}
	//! The codes of a record's glyphs.
	static std::string codes(const vecta::text_glyph_record& r)
	{
		std::string out;
		for (int i = 0; i < r.m_glyphs.size(); ++i)
			out += static_cast<char>(r.m_glyphs[i].m_code);
		return out;
	}
	//! Each record's codes, one string per record.
	static std::vector<std::string> lines(const vecta::edit_text_character& f)
	{
		std::vector<std::string> out;
		for (int i = 0; i < f.get_records().size(); ++i)
			out.push_back(codes(f.get_records()[i]));
		return out;
	}

	VectaLog Log;
	FontFiles Fonts;
	ReferenceFace Reference;
	RecordingRenderHandler Render;
	vecta::player_context Context;
	vecta::smart_ptr<vecta::player> Player{new (swf::MEMHINT_NONE) vecta::player(&Context)};
	vecta::smart_ptr<vecta::font> Sans;
	std::vector<vecta::smart_ptr<vecta::edit_text_character_def>> Defs;
};

} // namespace vecta_test

#endif
