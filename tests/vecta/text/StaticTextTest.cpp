// Static texts from writer-made DefineText tags, and the glyph-record drawing every text uses.
#include <string>
#include <vector>

#include "../tags/TagTestSupport.h"
#include "vecta/character.h"
#include "vecta/glyph_records.h"
#include "vecta/text_character_def.h"

namespace vecta_test
{
namespace
{

using vecta::text_character_def;
using vecta::text_glyph_record;

class StaticTextTest : public TagFixture
{
protected:
	//! The text of id 1 in a movie of one DefineText (11) or DefineText2 (33) tag.
	vecta::smart_ptr<text_character_def> readText(int code, const std::vector<SwfTextRecord>& records,
		const std::function<void(SwfWriter&)>& before = {})
	{
		Movie = read(oneFrameMovie([&](SwfWriter& w) {
			if (before)
				before(w);
			w.tag(code, SwfText::defineTextBody(code, 1, {0, 400, -300, 100}, SwfMatrix{}, records));
		}));
		vecta::character_def* def = Movie->get_character_def(1);
		return vecta::smart_ptr<text_character_def>(static_cast<text_character_def*>(def));
	}
	//! A parentless instance to draw for.
	vecta::smart_ptr<vecta::character> instanceOf(vecta::character_def* def)
	{
		return vecta::smart_ptr<vecta::character>(def->create_character_instance(nullptr, 1));
	}
	std::vector<std::string> drawn(const std::string& prefix) const
	{
		std::vector<std::string> out;
		for (const std::string& line : Render.OwnLines)
			if (line.rfind(prefix, 0) == 0)
				out.push_back(line);
		return out;
	}

	vecta::smart_ptr<vecta::movie_def_impl> Movie;
};

TEST_F(StaticTextTest, RecordsKeepTheirStylesAndColoursTakeTheTagsWidth)
{
	for (int code : {11, 33})
	{
		SCOPED_TRACE(code);
		SwfTextRecord first;
		first.fontId = 5;
		first.height = 400;
		first.color = {{10, 20, 30, 40}};
		first.x = -20;
		first.y = 300;
		first.glyphs = {{3, 250}, {700, -12}};
		SwfTextRecord second; // keeps font and colour, drops the offsets
		second.glyphs = {{1, 90}};
		const auto def = readText(code, {first, second});
		ASSERT_NE(def, nullptr);
		const auto& records = def->get_records();
		ASSERT_EQ(records.size(), 2);
		const auto& s0 = records[0].m_style;
		EXPECT_EQ(s0.m_font_id, 5);
		EXPECT_EQ(s0.m_font, nullptr) << "fonts are resolved on the first draw";
		EXPECT_EQ(s0.m_text_height, 400.0f);
		EXPECT_EQ(s0.m_color, vecta::rgba(10, 20, 30, code == 11 ? 255 : 40));
		EXPECT_TRUE(s0.m_has_x_offset && s0.m_has_y_offset);
		EXPECT_EQ(s0.m_x_offset, -20.0f);
		EXPECT_EQ(s0.m_y_offset, 300.0f);
		ASSERT_EQ(records[0].m_glyphs.size(), 2);
		EXPECT_EQ(records[0].m_glyphs[1].m_glyph_index, 700);
		EXPECT_EQ(records[0].m_glyphs[1].m_advance, -12.0f);
		const auto& s1 = records[1].m_style;
		EXPECT_EQ(s1.m_font_id, 5);
		EXPECT_EQ(s1.m_color, s0.m_color);
		EXPECT_FALSE(s1.m_has_x_offset || s1.m_has_y_offset);
		ASSERT_EQ(records[1].m_glyphs.size(), 1);
		EXPECT_EQ(records[1].m_glyphs[0].m_advance, 90.0f);
		vecta::rect bound;
		def->get_bound(&bound);
		EXPECT_EQ(bound.m_x_max, 400.0f);
		EXPECT_EQ(bound.m_y_min, -300.0f);
	}
}

TEST_F(StaticTextTest, AGlyphCountOfZeroEndsTheRecords)
{
	SwfTextRecord first;
	first.fontId = 5;
	first.glyphs = {{1, 100}};
	SwfTextRecord empty; // its glyphs would read as further records
	empty.color = {{1, 2, 3, 4}};
	empty.glyphs = {{0x9F, 1}, {0x9F, 1}};
	empty.glyphCount = 0;
	const auto def = readText(33, {first, empty, first});
	ASSERT_EQ(def->get_records().size(), 1);
	EXPECT_FALSE(Log.contains("past"));
}

TEST_F(StaticTextTest, AGlyphCountPastTheTagKeepsWhatCanBeRead)
{
	SwfTextRecord r;
	r.fontId = 5;
	r.glyphs = {{1, 100}, {2, 100}};
	r.glyphCount = 200;
	const auto def = readText(11, {r});
	ASSERT_EQ(def->get_records().size(), 1);
	EXPECT_LT(def->get_records()[0].m_glyphs.size(), 200);
	EXPECT_TRUE(Log.contains("run past the tag"));
}

TEST_F(StaticTextTest, FontsResolveOnFirstDrawAndAnUndefinedOneSkipsItsRecord)
{
	SwfTextRecord known; // glyph index 0xFFFF reads as -1: missing, drawn as the empty box
	known.fontId = 5;
	known.glyphs = {{0xFFFF, 100}};
	SwfTextRecord unknown = known;
	unknown.fontId = 7;
	const auto def = readText(11, {known, unknown}, [](SwfWriter& w) { w.defineFont2(5, 0, "Sans"); });
	const auto ch = instanceOf(def.get_ptr());
	def->display(ch.get_ptr());
	def->display(ch.get_ptr());
	EXPECT_EQ(def->get_records()[0].m_style.m_font, Movie->get_font(5));
	EXPECT_EQ(drawn("draw_line_strip 5").size(), 2u) << "the known record draws each time, the other never";
	int logged = 0;
	for (const auto& line : Log.lines())
		logged += line.text == "error: text style with undefined font; font_id = 7\n";
	EXPECT_EQ(logged, 2);
}

// Records drawn directly: one glyph per record unless stated.
class GlyphRecordsTest : public StaticTextTest
{
protected:
	void SetUp() override
	{
		StaticTextTest::SetUp();
		Def = new (swf::MEMHINT_NONE) vecta::character_def(Player.get_ptr());
		Instance = instanceOf(Def.get_ptr());
	}
	text_glyph_record record(float height, std::vector<vecta::glyph> glyphs)
	{
		text_glyph_record r;
		r.m_style.m_needs_font = false;
		r.m_style.m_text_height = height;
		r.m_style.m_has_x_offset = r.m_style.m_has_y_offset = true;
		r.m_style.m_x_offset = 100;
		r.m_style.m_y_offset = 200;
		for (const auto& g : glyphs)
			r.m_glyphs.push_back(g);
		return r;
	}
	void draw(vecta::array<text_glyph_record>& records, const vecta::matrix* extra = nullptr,
		const vecta::rgba* color = nullptr)
	{
		Render.OwnLines.clear();
		vecta::draw_glyph_records(extra, Instance.get_ptr(), records, nullptr, color, 0, 0, 0);
	}
	vecta::smart_ptr<vecta::character_def> Def;
	vecta::smart_ptr<vecta::character> Instance;
};

vecta::glyph missing(float advance)
{
	vecta::glyph g;
	g.m_advance = advance;
	return g;
}

//! An image glyph of a new 2 x 2 bitmap with bounds size x size and that advance.
vecta::glyph imageGlyph(RecordingRenderHandler& render, float size, float advance)
{
	vecta::glyph image;
	image.m_kind = vecta::glyph::IMAGE;
	image.m_bitmap = render.create_bitmap_info_alpha(2, 2, nullptr);
	image.m_bounds = vecta::rect{0, size, 0, size};
	image.m_advance = advance;
	return image;
}

TEST_F(GlyphRecordsTest, UnderlinesSpanEachAdvanceAndMissingGlyphsDrawTheBox)
{
	vecta::glyph outline = missing(300);
	outline.m_glyph_index = 0;
	vecta::array<text_glyph_record> records;
	records.push_back(record(2048, {outline, missing(500)}));
	records[0].m_style.m_underline = true;
	draw(records);
	// Underline of the first glyph, then the box of the second (a missing glyph gets no underline).
	EXPECT_EQ(drawn("draw_line_strip"), (std::vector<std::string>{"draw_line_strip 2", "draw_line_strip 5"}));
}

TEST_F(GlyphRecordsTest, ImagesStandOnTheBaselineAndOverridesScaleAlpha)
{
	vecta::glyph image;
	image.m_kind = vecta::glyph::IMAGE;
	image.m_bitmap = Render.create_bitmap_info_alpha(4, 4, nullptr);
	image.m_bounds = vecta::rect{0, 80, 0, 60};
	image.m_advance = 80;
	vecta::array<text_glyph_record> records;
	records.push_back(record(1024, {image, image}));
	records[0].m_style.m_color = vecta::rgba(9, 9, 9, 255);
	const vecta::rgba shadow(1, 2, 3, 128);
	draw(records, nullptr, &shadow);
	EXPECT_EQ(drawn("draw_bitmap"),
		(std::vector<std::string>{
			"draw_bitmap 0 m(1 0 100 0 1 200) rect(0 80 -60 0) uv(0 1 0 1) rgba(1 2 3 128)",
			"draw_bitmap 0 m(1 0 180 0 1 200) rect(0 80 -60 0) uv(0 1 0 1) rgba(1 2 3 128)"}));
}

TEST_F(GlyphRecordsTest, PenCarriesAcrossRecordsWithoutOffsets)
{
	const vecta::glyph image = imageGlyph(Render, 20, 20);
	vecta::array<text_glyph_record> records;
	records.push_back(record(1024, {image}));
	records.push_back(record(512, {image}));
	records[1].m_style.m_has_x_offset = false;
	records[1].m_style.m_y_offset = 500;
	draw(records);
	const auto lines = drawn("draw_bitmap");
	ASSERT_EQ(lines.size(), 2u);
	EXPECT_NE(lines[1].find("m(0.5 0 120 0 0.5 500)"), std::string::npos) << lines[1];
}

TEST_F(GlyphRecordsTest, ThePureOffsetPathMatchesTheFullProduct)
{
	const vecta::glyph image = imageGlyph(Render, 20, 30);
	vecta::array<text_glyph_record> records;
	records.push_back(record(3072, {image, image}));
	vecta::matrix shift; // unit scale: the offset path
	shift.m_[0][2] = 7;
	shift.m_[1][2] = -3;
	draw(records, &shift);
	const auto offsetPath = drawn("draw_bitmap");
	vecta::matrix nearly = shift; // a hair off unit scale forces the full product
	nearly.m_[0][0] = nearly.m_[1][1] = 1.0f + 1e-7f;
	draw(records, &nearly);
	EXPECT_EQ(drawn("draw_bitmap"), offsetPath);
	EXPECT_NE(offsetPath[1].find("m(3 0 137 0 3 197)"), std::string::npos) << offsetPath[1];
}

TEST_F(GlyphRecordsTest, NoRenderHandlerDrawsNothing)
{
	vecta::array<text_glyph_record> records;
	records.push_back(record(1024, {missing(10)}));
	vecta::render_handler* saved = vecta::s_render_handler;
	vecta::s_render_handler = nullptr;
	draw(records);
	vecta::s_render_handler = saved;
	EXPECT_TRUE(drawn("draw").empty());
}

} // namespace
} // namespace vecta_test
