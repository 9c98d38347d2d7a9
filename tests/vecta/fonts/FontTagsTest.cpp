// Fonts read from writer-made DefineFont, DefineFont2/3, DefineFontInfo 1 and 2 and
// DefineFontAlignZones tags, fonts made by name, and where a font's glyphs, units per em and
// height come from: the bitmap provider, FreeType, or the embedded outlines.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../MovieTestSupport.h"
#include "../ObjectModelFixture.h"
#include "FontTestSupport.h"
#include "fixtures/BitmapFontWriter.h"
#include "fixtures/SwfWriter.h"
#include "vecta/bitmap_glyph_texture_cache.h"
#include "vecta/default_bitmap_glyph_provider.h"
#include "vecta/font.h"
#include "vecta/glyph.h"
#include "vecta/glyph_provider.h"
#include "vecta/glyph_texture_cache.h"
#include "vecta/movie_def_impl.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/shape_character_def.h"
#include "vecta/tag_loaders.h"
#include "vecta/tesselate.h"

using namespace vecta_test;
using vecta::font;
using vecta::movie_definition;

namespace
{

// Builds small movies in memory with SwfWriter, loads them through movie_def_impl and checks what
// the fonts they define answer. Each test hands read() a function that writes the definition tags,
// then looks fonts up by id in the definition it gets back. Player, Context, the render handler
// and the log are shared by all movies of one test, so a test may compare several loads or check
// that nothing was logged. The last test also puts glyph providers into Context, which changes
// where glyphs come from.
class FontTagsTest : public ::testing::Test
{
protected:
	void SetUp() override { vecta::ensure_loaders_registered(); }

	// Takes a plain function pointer, so the lambdas passed in cannot capture; tests that vary the
	// movie per case go through static locals instead. The frame and end tags are added here, so
	// the writer supplies only what comes before them.
	vecta::smart_ptr<vecta::movie_def_impl> read(void (*write)(SwfWriter&),
		movie_definition::create_font_shapes_flag shapes = movie_definition::DO_LOAD_FONT_SHAPES)
	{
		SwfWriter w;
		write(w);
		w.showFrame();
		w.end();
		vecta::smart_ptr<vecta::movie_def_impl> def(new (swf::MEMHINT_NONE) vecta::movie_def_impl(
			Player.get_ptr(), movie_definition::DO_LOAD_BITMAPS, shapes));
		def->read(MemoryFile::openCopy(w.bytes()));
		return def;
	}

	VectaLog Log;
	LockableRenderHandler Handler;
	// The order of these members matters. Player is built with the address of Context, and
	// destruction runs in reverse, so Player lets go first, then Context, and the render handler
	// stays installed until both are gone.
	vecta::player_context Context;
	vecta::smart_ptr<vecta::player> Player{new (swf::MEMHINT_NONE) vecta::player(&Context)};
};

SwfFont fontOf(int tag, std::vector<std::uint16_t> codes)
{
	SwfFont f;
	f.tag = tag;
	f.codes = std::move(codes);
	return f;
}

TEST_F(FontTagsTest, GlyphsWithoutLayoutAdvanceHalfAnEmTwentyTimesFinerWithZones)
{
	auto def = read([](SwfWriter& w) {
		w.defineFont(1, fontOf(48, {'a', 'b'}));
		w.defineFont(2, fontOf(75, {'a', 'b'}));
		w.defineFontAlignZones(2, 1, {2, 0});
		w.defineFont(3, fontOf(75, {'a'}));
	});
	struct SCase
	{
		int id;
		float advance;
		bool zones;
	};
	// Half of a 1024-unit em is 512; with zones the units are 20 times finer, so 20 * 512 = 10240.
	// Font 3 has the same tag as font 2 but no zones and still gives 512, so it is the zones that
	// change the scale and not the tag.
	for (const SCase c : {SCase{1, 512.0f, false}, SCase{2, 10240.0f, true}, SCase{3, 512.0f, false}})
	{
		font* f = def->get_font(c.id);
		ASSERT_NE(f, nullptr) << c.id;
		vecta::glyph g;
		// Font 3 holds only 'a', so the subtraction asks it for 'a' and the others for 'b'.
		ASSERT_TRUE(f->get_glyph(&g, 'b' - (c.id == 3), 16)) << c.id;
		EXPECT_EQ(g.m_glyph_index, c.id == 3 ? 0 : 1);
		EXPECT_FLOAT_EQ(g.m_advance, c.advance) << c.id;
		EXPECT_EQ(f->has_zone_records(), c.zones) << c.id;
		EXPECT_EQ(f->get_glyph_by_index(f->get_glyph_count()), nullptr);
		EXPECT_NE(f->get_glyph_by_index(f->get_glyph_count() - 1), nullptr);
		EXPECT_FALSE(f->get_glyph(&g, 'z', 16));
	}
	const font* zoned = def->get_font(2);
	EXPECT_EQ(zoned->get_csm_table_hint(), 1);
	ASSERT_EQ(zoned->get_zone_table().size(), 2);
	ASSERT_EQ(zoned->get_zone_table()[0].m_zone_data.size(), 2);
	EXPECT_FLOAT_EQ(zoned->get_zone_table()[0].m_zone_data[1].m_alignment_coordinate, 0.5f);
	EXPECT_FLOAT_EQ(zoned->get_zone_table()[0].m_zone_data[1].m_range, 1.0f);
	EXPECT_TRUE(zoned->get_zone_table()[0].m_zone_mask_x && zoned->get_zone_table()[0].m_zone_mask_y);
	EXPECT_TRUE(VectaLog::lines().empty()) << Log.text();
}

TEST_F(FontTagsTest, LayoutGivesAdvancesMetricsAndKerningByCodeWidth)
{
	auto def = read([](SwfWriter& w) {
		for (const bool wide : {false, true})
		{
			// The third code is 0x263A in the wide font, which does not fit in one byte, so it is
			// found again only if the codes and kerning pairs are read two bytes at a time.
			SwfFont f = fontOf(48, {'A', 'V', wide ? std::uint16_t(0x263A) : std::uint16_t('W')});
			f.layout = true;
			f.wideCodes = wide;
			f.wideOffsets = wide;
			f.ascent = 900;
			f.descent = 200;
			f.leading = 30;
			f.advances = {600, 610, 620};
			f.kerning = {{'A', 'V', -80}, {'V', wide ? 0x263A : 'W', 25}};
			w.defineFont(wide ? 2 : 1, f);
		}
	});
	for (const int id : {1, 2})
	{
		SCOPED_TRACE(id);
		font* f = def->get_font(id);
		ASSERT_NE(f, nullptr);
		const unsigned short third = id == 2 ? 0x263A : 'W';
		vecta::glyph g;
		ASSERT_TRUE(f->get_glyph(&g, third, 16));
		EXPECT_FLOAT_EQ(g.m_advance, 620.0f);
		EXPECT_FLOAT_EQ(f->get_ascent() * 10000 + f->get_descent() * 10 + f->get_leading() / 10, 9002003.0f);
		EXPECT_FLOAT_EQ(f->get_kerning_adjustment('A', 'V'), -80.0f);
		EXPECT_FLOAT_EQ(f->get_kerning_adjustment('V', third), 25.0f);
		// Kerning pairs are ordered: the table has 'A' then 'V', so the reverse pair gets no
		// adjustment.
		EXPECT_FLOAT_EQ(f->get_kerning_adjustment('V', 'A'), 0.0f);
		EXPECT_EQ(f->has_wide_codes(), id == 2);
	}
	EXPECT_TRUE(VectaLog::lines().empty()) << Log.text();
}

TEST_F(FontTagsTest, ACodeTableOffsetThatDoesNotMatchKeepsTheOutlinesAndNoCodes)
{
	auto def = read([](SwfWriter& w) {
		SwfFont f = fontOf(48, {'a', 'b', 'c'});
		// The shift makes the stored offset of the code table disagree with the place where the
		// outlines end. The outlines are kept and the codes dropped, so glyphs can be reached by
		// index but not by character.
		f.codeTableShift = 1;
		w.defineFont(1, f);
		w.frameLabel("after");
	});
	font* f = def->get_font(1);
	ASSERT_NE(f, nullptr);
	EXPECT_EQ(f->get_glyph_count(), 3);
	EXPECT_NE(f->get_glyph_by_index(2), nullptr);
	EXPECT_EQ(f->get_code_count(), 0);
	vecta::glyph g;
	EXPECT_FALSE(f->get_glyph(&g, 'a', 16));
	// The label comes after the font tag, so finding it shows that loading went on with the next
	// tag.
	EXPECT_TRUE(def->get_labeled_frame("after", nullptr));
	EXPECT_TRUE(Log.contains("code table"));
}

//! Counts what a tessellated outline hands over.
struct CountingAccepter : vecta::tesselate::trapezoid_accepter
{
	void accept_trapezoid(int, const vecta::tesselate::trapezoid&) override { ++trapezoids; }
	void accept_line_strip(int, const vecta::point*, int) override {}
	int trapezoids = 0;
};

TEST_F(FontTagsTest, RealOutlinesAreReadToTheirEndSoTheCodeTableFollows)
{
	auto def = read([](SwfWriter& w) {
		// Two codes but one outline: 'o' gets the rectangle and 'p' is left with nothing to fill,
		// which gives the zero count below.
		SwfFont f = fontOf(48, {'o', 'p'});
		SwfShape square;
		square.fillBits = 1;
		square.records = outlineRecords({SwfContour::rectangle(0, -700, 600, 0, 0, 1)});
		f.outlines = {square};
		w.defineFont(1, f);
	});
	font* f = def->get_font(1);
	ASSERT_NE(f, nullptr);
	// The code table comes after the outlines, so 'p' has index 1 only if the rectangle's records
	// were consumed exactly to their end.
	EXPECT_EQ(f->get_code_index('p'), 1) << Log.text();
	CountingAccepter square, empty;
	f->get_glyph_by_index(0)->tesselate(1.0f, &square);
	f->get_glyph_by_index(1)->tesselate(1.0f, &empty);
	EXPECT_GT(square.trapezoids, 0);
	EXPECT_EQ(empty.trapezoids, 0);
}

TEST_F(FontTagsTest, SkippedFontShapesStillReadTheCodes)
{
	auto def = read(
		[](SwfWriter& w) {
			w.defineFont(1, fontOf(48, {'a', 'b'}));
			w.defineFontGlyphs(2, 3);
		},
		movie_definition::DO_NOT_LOAD_FONT_SHAPES);
	font* f = def->get_font(1);
	// Without shapes a glyph index yields null, yet the codes and the glyph count of both fonts
	// are still known.
	EXPECT_EQ(f->get_glyph_by_index(0), nullptr);
	EXPECT_EQ(f->get_code_index('b'), 1);
	EXPECT_EQ(def->get_font(2)->get_glyph_count(), 3);

	// The same definition loaded with the default flag does have glyphs, so the null above comes
	// from the flag and not from the tag.
	auto loaded = read([](SwfWriter& w) { w.defineFontGlyphs(2, 3); });
	EXPECT_NE(loaded->get_font(2)->get_glyph_by_index(2), nullptr);
}

TEST_F(FontTagsTest, FontInfoFlagBitsAndTheLanguageByteOfTheSecondForm)
{
	struct SCase
	{
		int tag;
		std::uint8_t flags;
		bool smallText, shiftJis, ansi, italic, bold, wide;
	};
	const SCase cases[] = {
		{13, 0x20, true, false, false, false, false, false},
		{13, 0x10, false, true, false, false, false, false},
		{13, 0x08, false, false, true, false, false, false},
		{13, 0x04, false, false, false, true, false, false},
		{13, 0x02, false, false, false, false, true, false},
		{62, 0x01, false, false, false, false, false, true},
		{62, 0x06, false, false, false, true, true, false},
	};
	for (const SCase& c : cases)
	{
		// The lambda below cannot capture c, but it can name a static, so the case is copied here
		// before each read.
		static SCase current;
		current = c;
		auto def = read([](SwfWriter& w) {
			w.defineFontGlyphs(1, 2);
			w.defineFontInfoCodes(1, current.tag, "Info Sans", current.flags, {'x', static_cast<std::uint16_t>((current.flags & 1) ? 0x4E2D : 'y')});
		});
		font* f = def->get_font(1);
		ASSERT_NE(f, nullptr);
		SCOPED_TRACE(c.flags);
		EXPECT_EQ(f->get_name(), "Info Sans");
		EXPECT_EQ(f->is_small_text(), c.smallText);
		EXPECT_EQ(f->is_shift_jis(), c.shiftJis);
		EXPECT_EQ(f->is_ansi(), c.ansi);
		EXPECT_EQ(f->is_italic(), c.italic);
		EXPECT_EQ(f->is_bold(), c.bold);
		EXPECT_EQ(f->has_wide_codes(), c.wide);
		// In tag 62 a language byte stands between the flags and the codes. Left unread, it would
		// be taken as part of the first code and 'x' would not be at index 0.
		EXPECT_EQ(f->get_code_index('x'), 0);
		EXPECT_EQ(f->get_code_index(c.wide ? 0x4E2D : 'y'), 1);
	}
}

TEST_F(FontTagsTest, CountsAndOffsetsPastTheTagStopItWithALogLine)
{
	auto def = read([](SwfWriter& w) {
		SwfWriter::Bytes body = SwfWriter::idBytes(1);
		// FF 7F is little-endian for 0x7FFF, or 32767 glyphs, while the tag ends right after the
		// count. The font is still registered, with no glyphs.
		body.insert(body.end(), {0x00, 0x00, 0x00, 0xFF, 0x7F}); // flags, language, name, 0x7FFF glyphs
		w.tag(48, body);
		SwfWriter::Bytes far = SwfWriter::idBytes(2);
		// One glyph at offset 0x40 and a code table at 0x42, counted from the start of the offset
		// table, though only five bytes are left from there. The glyph must come back as null.
		far.insert(far.end(), {0x00, 0x00, 0x00, 0x01, 0x00, 0x40, 0x00, 0x42, 0x00, 'a'}); // offset past the tag
		w.tag(48, far);
		// DefineFont stores no count; it follows from the first offset, since each table entry
		// takes two bytes: 0x20 / 2 = 16. None of the other entries are there, so the count ends
		// as 0.
		w.tag(10, {3, 0, 0x20, 0x00}); // DefineFont claiming 16 glyphs
		SwfWriter::Bytes zones = SwfWriter::idBytes(2);
		zones.insert(zones.end(), {0x40, 0x7F});
		w.tag(73, zones);
		w.frameLabel("after");
	});
	EXPECT_TRUE(def->get_labeled_frame("after", nullptr));
	ASSERT_NE(def->get_font(1), nullptr);
	EXPECT_EQ(def->get_font(1)->get_glyph_count(), 0);
	EXPECT_EQ(def->get_font(2)->get_glyph_by_index(0), nullptr);
	EXPECT_EQ(def->get_font(3)->get_glyph_count(), 0);
	EXPECT_TRUE(Log.contains("run past the end of the tag")) << Log.text();
}

TEST_F(FontTagsTest, AFontMadeByNameIsTimesNewRomanWithoutGlyphsUntilNamed)
{
	vecta::smart_ptr<font> f(new (swf::MEMHINT_NONE) font(Player.get_ptr()));
	EXPECT_EQ(f->get_name(), "Times New Roman");
	EXPECT_TRUE(f->is_ansi());
	vecta::glyph g;
	EXPECT_FALSE(f->get_glyph(&g, 'A', 16));
	EXPECT_EQ(f->get_glyph_by_index(0), nullptr);
	EXPECT_FLOAT_EQ(f->get_units_per_em(), 1.0f);
	EXPECT_FLOAT_EQ(f->get_height(), 0.0f);

	vecta::smart_ptr<font> copy(new (swf::MEMHINT_NONE) font(Player.get_ptr()));
	// The copy starts with the default name, so "Other" and the bold flag can only have come
	// through copy_from.
	f->set_name("Other");
	f->set_bold(true);
	copy->copy_from(f.get_ptr());
	EXPECT_EQ(copy->get_name(), "Other");
	EXPECT_TRUE(copy->is_bold());
}

TEST_F(FontTagsTest, GlyphsComeFromTheBitmapFontThenFreeTypeThenTheOutlines)
{
	ASSERT_TRUE(FontFiles::dejaVuInstalled());
	FontFiles files;
	files.copyDejaVu("font_latin.ttf");
	BitmapFontWriter bitmapFont;
	bitmapFont.glyphs = {bitmapFont.filled(0, 3, {9, 9, 9, 9})};
	files.write("pix.fnt", bitmapFont.bytes());
	Context.m_glyph_provider = new vecta::glyph_provider(512, 512, true, 1.0f);
	Context.m_bitmap_glyph_provider = new vecta::default_bitmap_glyph_provider(true, 64, 64);
	ReferenceFace reference;

	struct SCase
	{
		const char* name;
		const char* file; //!< what the hook answers for the font's name; null: nothing
		bool embedded;
		const char* source; //!< "bitmap", "freetype", "outline" or "none"
		float unitsPerEm, height;
	};
	const float ftUnits = reference.Face->units_per_EM;
	// FreeType gives the descender as a negative number for parts below the baseline, so
	// subtracting it adds the two extents together.
	const float ftHeight = static_cast<float>(reference.Face->ascender - reference.Face->descender);
	// The first two cases also have an embedded 'A', so they show that a font file found by name
	// wins over the outlines. Without a file the font reports 1 unit per em and height 0, whether
	// or not it has outlines.
	const SCase cases[] = {
		{"BitmapAndOutline", "pix.fnt", true, "bitmap", 1024.0f, 1024.0f},
		{"TrueTypeAndOutline", "font_latin.ttf", true, "freetype", ftUnits, ftHeight},
		{"OutlineOnly", nullptr, true, "outline", 1.0f, 0.0f},
		{"Nothing", nullptr, false, "none", 1.0f, 0.0f},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		if (c.file)
			files.map(c.name, c.file);
		// Static for the captureless lambda. An empty code list makes a font without glyphs, so
		// the "none" case has no outline to fall back on.
		static bool embedded;
		embedded = c.embedded;
		auto def = read([](SwfWriter& w) { w.defineFont(1, fontOf(48, embedded ? std::vector<std::uint16_t>{'A'} : std::vector<std::uint16_t>{})); });
		font* f = def->get_font(1);
		ASSERT_NE(f, nullptr);
		// The name is the key the font-path hook looks up, so it has to be set before the first
		// glyph is asked for. Each case uses its own name, so a file mapped for an earlier case
		// cannot answer for a later one.
		f->set_name(c.name);
		vecta::glyph g;
		const bool found = f->get_glyph(&g, 'A', 16);
		// The source is told by whose cache bitmap the glyph points to; an outline glyph has none.
		// A failed lookup is sorted out first, so g is looked at only after it was found, and
		// "other" matches no case.
		const std::string source = !found ? "none"
			: !g.m_bitmap ? "outline"
			: g.m_bitmap.get_ptr() == Context.m_bitmap_glyph_provider->get_texture_cache()->get_bitmap() ? "bitmap"
			: g.m_bitmap.get_ptr() == Context.m_glyph_provider->get_texture_cache()->get_bitmap() ? "freetype"
																									  : "other";
		EXPECT_EQ(source, c.source);
		EXPECT_FLOAT_EQ(f->get_units_per_em(), c.unitsPerEm);
		EXPECT_FLOAT_EQ(f->get_height(), c.height);
		if (source == "bitmap")
		{
			// The cast cuts 4 * 1024 / 320 = 12.8 down to 12 before the factor of 20 is applied,
			// so the advance is 240 and not 256.
			EXPECT_FLOAT_EQ(g.m_advance, 20.0f * static_cast<int>(4 * 1024 / 320.0));
		}
		if (source == "freetype")
		{
			EXPECT_NE(g.m_entity, nullptr);
		}
	}
}

} // namespace
