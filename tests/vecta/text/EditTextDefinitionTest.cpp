// Text-field definitions from writer-made DefineEditText and CSMTextSettings tags.
#include "../tags/TagTestSupport.h"
#include "vecta/edit_text_character.h"
#include "vecta/edit_text_character_def.h"

namespace vecta_test
{
namespace
{

using vecta::edit_text_character_def;

// Each test writes a one-frame movie around a single text field, character 9, reads it back and
// checks the definition that the loaders made. Movie owns what was read, while the tests hold
// plain pointers into it.
class EditTextDefinitionTest : public TagFixture
{
protected:
	// Tags written by after follow the field's own tag, so they can refer to character 9. A second
	// call replaces Movie, so a pointer from an earlier call must not be relied on afterwards.
	edit_text_character_def* readField(const SwfEditText& field, const std::function<void(SwfWriter&)>& after = {})
	{
		Movie = read(oneFrameMovie([&](SwfWriter& w) {
			w.defineFont2(3, 0, "Sans");
			w.tag(37, SwfText::defineEditTextBody(9, field));
			if (after)
				after(w);
		}));
		// The cast is unchecked: a missing character comes through as null, but one of another
		// type would not be noticed.
		return static_cast<edit_text_character_def*>(Movie->get_character_def(9));
	}
	vecta::smart_ptr<vecta::movie_def_impl> Movie;
};

TEST_F(EditTextDefinitionTest, EveryFlagAndValueIsRead)
{
	SwfEditText f;
	f.bounds = {-40, 2000, 20, 500};
	f.wordWrap = f.readOnly = f.border = f.html = true;
	f.fontId = 3;
	f.fontHeight = 400;
	f.color = {{1, 2, 3, 4}};
	f.maxLength = 12;
	// Alignment, left margin, right margin, indent and leading, in that order; all five differ, so
	// two swapped fields would show.
	f.layout = SwfEditText::Layout{2, 40, 60, -20, 30};
	f.variableName = "_root.score";
	f.text = "<p><font face=\"x\">word</font></p>";
	const edit_text_character_def* d = readField(f);
	ASSERT_NE(d, nullptr);
	EXPECT_EQ(d->m_rect.m_x_min, -40.0f);
	EXPECT_EQ(d->m_rect.m_y_max, 500.0f);
	EXPECT_TRUE(d->m_word_wrap && d->m_readonly && d->m_border && d->m_html);
	EXPECT_FALSE(d->m_multiline || d->m_password || d->m_auto_size || d->m_no_select || d->m_use_outlines);
	EXPECT_EQ(d->m_font_id, 3);
	EXPECT_EQ(d->m_text_height, 400.0f);
	EXPECT_EQ(d->m_color, vecta::rgba(1, 2, 3, 4));
	EXPECT_EQ(d->m_max_length, 12);
	EXPECT_EQ(d->m_alignment, 2);
	EXPECT_EQ(d->m_left_margin, 40.0f);
	EXPECT_EQ(d->m_right_margin, 60.0f);
	EXPECT_EQ(d->m_indent, -20.0f);
	EXPECT_EQ(d->m_leading, 30.0f);
	EXPECT_STREQ(d->m_variable_name.c_str(), "_root.score");
	EXPECT_STREQ(d->m_default_text.c_str(), "word") << "markup goes before any layout";
	EXPECT_EQ(d->m_font, nullptr) << "the font is looked up when the first field is made";
}

TEST_F(EditTextDefinitionTest, AbsentPartsKeepTheirDefaults)
{
	SwfEditText f;
	// These are the five flags the test above expects to be off, so a bit read into the wrong flag
	// fails in one of the two tests.
	f.multiline = f.password = f.autoSize = f.noSelect = f.useOutlines = true;
	f.text = "<b>no closing tag";
	const edit_text_character_def* d = readField(f);
	EXPECT_TRUE(d->m_multiline && d->m_password && d->m_auto_size && d->m_no_select && d->m_use_outlines);
	EXPECT_EQ(d->m_font_id, -1);
	// Sizes are in twips, 20 to a pixel, so the default height is 12 pixels.
	EXPECT_EQ(d->m_text_height, 240.0f);
	EXPECT_EQ(d->m_color, vecta::rgba(0, 0, 0, 255));
	EXPECT_EQ(d->m_max_length, 0);
	EXPECT_EQ(d->m_alignment, 0);
	EXPECT_STREQ(d->m_default_text.c_str(), "<b>no closing tag");
}

TEST_F(EditTextDefinitionTest, CsmTextSettingsAreKept)
{
	const edit_text_character_def* d = readField(SwfEditText{}, [](SwfWriter& w) {
		// The settings name their field by id, here 9. Both floats are exact in binary, so they
		// can be compared for equality.
		w.tag(74, SwfText::csmTextSettingsBody(9, 1, 2, 1.5f, -0.25f));
	});
	EXPECT_TRUE(d->m_csm.m_use_flash_type);
	EXPECT_EQ(d->m_csm.m_grid_fit, 2);
	EXPECT_EQ(d->m_csm.m_thickness, 1.5f);
	EXPECT_EQ(d->m_csm.m_sharpness, -0.25f);
}

TEST_F(EditTextDefinitionTest, TheFontIsLookedUpOnceWhenAFieldIsMade)
{
	SwfEditText known;
	known.fontId = 3;
	edit_text_character_def* d = readField(known);
	vecta::smart_ptr<vecta::character> field(d->create_character_instance(nullptr, 1));
	EXPECT_NE(field, nullptr);
	// This has to be checked before the next readField, which replaces the movie that get_font is
	// asked on.
	EXPECT_EQ(d->m_font, Movie->get_font(3));

	SwfEditText unknown;
	// readField defines only font 3. The movie still reads with id 8, and the error is expected
	// once a field is made.
	unknown.fontId = 8;
	d = readField(unknown);
	field = d->create_character_instance(nullptr, 1);
	EXPECT_EQ(d->m_font, nullptr);
	EXPECT_TRUE(Log.contains("error: text style with undefined font; font_id = 8\n"));
}

TEST_F(EditTextDefinitionTest, AScriptFieldHasItsBoxAndAnEmptyFont)
{
	// The size is given in pixels and the bounds come back in twips: 30 × 20 = 600 and 10 × 20 =
	// 200. No movie is involved, yet a font is already set.
	const vecta::smart_ptr<edit_text_character_def> d(
		new (swf::MEMHINT_NONE) edit_text_character_def(Player.get_ptr(), 30, 10));
	vecta::rect box;
	d->get_bound(&box);
	EXPECT_EQ(box.m_x_max, 600.0f);
	EXPECT_EQ(box.m_y_max, 200.0f);
	ASSERT_NE(d->m_font, nullptr);
}

} // namespace
} // namespace vecta_test

namespace vecta_test
{
namespace
{

TEST_F(EditTextDefinitionTest, AnImageTagAddsAGlyphOnlyForAnExportedBitmap)
{
	SwfEditText f;
	f.fontId = 3;
	f.html = true;
	edit_text_character_def* d = readField(f, [](SwfWriter& w) {
		// A 2 x 2 bitmap of 4 bytes a pixel, hence 16 bytes. The export name "pic" is what the img
		// source is matched against.
		w.defineBitsLossless(36, 20, 5, 2, 2, Bytes(16, 0xFF));
		w.exportAssets({{20, "pic"}});
	});
	vecta::smart_ptr<vecta::edit_text_character> field(
		static_cast<vecta::edit_text_character*>(d->create_character_instance(nullptr, 1)));
	ASSERT_NE(field, nullptr);
	field->set_text("a<img src=\"nothing\">b", true);
	for (int i = 0; i < field->get_records().size(); ++i)
		for (int g = 0; g < field->get_records()[i].m_glyphs.size(); ++g)
			EXPECT_NE(field->get_records()[i].m_glyphs[g].m_kind, vecta::glyph::IMAGE);
	// The first image gives its size, 4 x 3 pixels or 80 x 60 twips; the second has none and gets
	// the bitmap's 2 x 2, or 40 x 40.
	field->set_text("<img src=\"pic\" width=\"4\" height=\"3\"><img src=\"pic\">", true);
	int images = 0;
	for (int i = 0; i < field->get_records().size(); ++i)
	{
		const auto& r = field->get_records()[i];
		// An image is expected alone in its record. Other records are passed over, and the count
		// after the loop catches an image that was lost or shares its record.
		if (r.m_glyphs.size() != 1 || r.m_glyphs[0].m_kind != vecta::glyph::IMAGE)
			continue;
		const vecta::glyph& g = r.m_glyphs[0];
		EXPECT_EQ(g.m_bounds.m_x_max, images == 0 ? 80.0f : 40.0f) << "a missing size takes the bitmap's";
		EXPECT_EQ(g.m_bounds.m_y_max, images == 0 ? 60.0f : 40.0f);
		EXPECT_FALSE(r.m_style.m_needs_font);
		++images;
	}
	EXPECT_EQ(images, 2);
}

} // namespace
} // namespace vecta_test
