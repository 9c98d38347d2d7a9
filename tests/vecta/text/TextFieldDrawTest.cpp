// Text fields drawn through the glyph cache: quads and texture coordinates, filter passes, and
// the bound variable followed both ways.
#include <cmath>

#include "TextFieldTestSupport.h"
#include "vecta/as_value.h"
#include "vecta/cxform.h"
#include "vecta/effect.h"
#include "vecta/face_entity.h"
#include "vecta/glyph_texture_cache.h"
#include "vecta/matrix.h"

namespace vecta_test
{
namespace
{

class TextFieldDrawTest : public TextFieldFixture
{
protected:
	std::vector<std::string> bitmaps() const
	{
		std::vector<std::string> out;
		for (const std::string& line : Render.OwnLines)
			if (line.rfind("draw_bitmap", 0) == 0)
				out.push_back(line);
		return out;
	}
	//! The field "H" drawn with these filters on it.
	std::vector<std::string> drawnWith(const std::vector<vecta::filter>& filters)
	{
		auto f = field(4000);
		f->set_text("H", false);
		vecta::effect e;
		for (const auto& fl : filters)
			e.m_filters.push_back(fl);
		f->set_effect(e);
		Render.OwnLines.clear();
		f->display();
		return bitmaps();
	}
	static vecta::filter make(int id, float blur, float strength = 1.0f, std::uint32_t argb = 0xFF000000)
	{
		vecta::filter fl;
		fl.m_id = id;
		fl.m_blur_x = fl.m_blur_y = blur;
		fl.m_strength = strength;
		fl.m_color = argb;
		fl.m_distance = 4;
		fl.m_angle = 0;
		return fl;
	}
	// A number after a key in a recorded line ("m(" gives the first matrix entry, and so on).
	static std::vector<float> numbers(const std::string& line, const std::string& key)
	{
		std::vector<float> out;
		std::size_t at = line.find(key);
		if (at == std::string::npos)
			return out;
		const char* p = line.c_str() + at + key.size();
		char* end = nullptr;
		for (float v = std::strtof(p, &end); end != p; v = std::strtof(p, &end))
		{
			out.push_back(v);
			p = end;
		}
		return out;
	}
};

TEST_F(TextFieldDrawTest, ACacheGlyphDrawsItsRegionAtTheGlyphsMetrics)
{
	const auto lines = drawnWith({});
	ASSERT_EQ(lines.size(), 1u);
	vecta::glyph_texture_cache* cache = Context.m_glyph_provider->get_texture_cache();
	vecta::face_entity* face = Context.m_glyph_provider->get_face_entity("Sans", false, false);
	vecta::glyph_texture_cache::filter_info plain;
	vecta::rect region;
	ASSERT_TRUE(cache->get_glyph_region('H', face, 12, plain, region));
	FT_GlyphSlot slot = Reference.load('H', 12, FT_LOAD_DEFAULT);
	const float w = region.m_x_max - region.m_x_min, h = region.m_y_max - region.m_y_min;
	const float u = static_cast<float>(slot->metrics.width / 64) / w;
	const float v = static_cast<float>(slot->metrics.height / 64) / h;
	const auto uv = numbers(lines[0], "uv(");
	ASSERT_EQ(uv.size(), 4u);
	EXPECT_NEAR(uv[0], region.m_x_min / cache->get_width(), 1e-5);
	EXPECT_NEAR(uv[1], (region.m_x_min + u * w) / cache->get_width(), 1e-5);
	EXPECT_NEAR(uv[2], region.m_y_min / cache->get_height(), 1e-5);
	EXPECT_NEAR(uv[3], (region.m_y_min + v * h) / cache->get_height(), 1e-5);
	// The quad, in em units scaled by 240/1024, spans the ink: bearing to bearing + width pixels.
	const auto quad = numbers(lines[0], "rect(");
	const float em = 1024.0f / 12.0f;
	EXPECT_NEAR(quad[0], slot->metrics.horiBearingX / 64.0f * em, 0.5f);
	EXPECT_NEAR(quad[1] - quad[0], slot->metrics.width / 64 * em, 0.5f);
	EXPECT_NEAR(quad[2], -slot->metrics.horiBearingY / 64.0f * em, 0.5f);
	const auto m = numbers(lines[0], "m(");
	EXPECT_FLOAT_EQ(m[0], 240.0f / 1024.0f);
	EXPECT_FLOAT_EQ(m[5], 240.0f);
}

TEST_F(TextFieldDrawTest, FiltersDrawTheirPassesBeforeOrInsteadOfThePlainText)
{
	const std::string plain = drawnWith({})[0];
	// Blur: only the blurred text, shifted back by the blur and widened by it.
	const auto blurred = drawnWith({make(vecta::filter::BLUR, 2)});
	ASSERT_EQ(blurred.size(), 1u);
	const auto pq = numbers(plain, "rect("), bq = numbers(blurred[0], "rect(");
	EXPECT_GT(bq[1], pq[1]);
	EXPECT_FLOAT_EQ(numbers(blurred[0], "m(")[2], numbers(plain, "m(")[2] - 40.0f);
	// A glow of strength 0.9 has alpha 0: only the plain text.
	EXPECT_EQ(drawnWith({make(vecta::filter::GLOW, 2, 0.9f)}), (std::vector<std::string>{plain}));
	// A drop shadow of alpha 128 over opaque text: the shadow first, at its offset, then the text.
	const auto shadowed = drawnWith({make(vecta::filter::DROP_SHADOW, 0, 1, 0x80102030)});
	ASSERT_EQ(shadowed.size(), 2u);
	EXPECT_NE(shadowed[0].find("rgba(16 32 48 128)"), std::string::npos) << shadowed[0];
	EXPECT_FLOAT_EQ(numbers(shadowed[0], "m(")[2], numbers(plain, "m(")[2] + 80.0f);
	EXPECT_EQ(shadowed[1], plain);
}

TEST_F(TextFieldDrawTest, TheNearestFilteredAncestorsListIsTheOnlyOneUsed)
{
	vecta::smart_ptr<vecta::character_def> parentDef(new (swf::MEMHINT_NONE) vecta::character_def(Player.get_ptr()));
	vecta::smart_ptr<vecta::character> grand(parentDef->create_character_instance(nullptr, 1));
	vecta::smart_ptr<vecta::character> parent(parentDef->create_character_instance(grand.get_ptr(), 2));
	vecta::effect blur, glow;
	blur.m_filters.push_back(make(vecta::filter::BLUR, 3));
	glow.m_filters.push_back(make(vecta::filter::GLOW, 1, 20));
	grand->set_effect(glow);
	parent->set_effect(blur);
	auto f = field(4000);
	f->set_parent(parent.get_ptr());
	f->set_text("H", false);
	Render.OwnLines.clear();
	f->display();
	EXPECT_EQ(bitmaps().size(), 1u) << "the parent's blur alone, no glow and no sharp copy";
	f->set_parent(nullptr);
}

TEST_F(TextFieldDrawTest, ABoundVariableFollowsTheTextBothWays)
{
	vecta::smart_ptr<vecta::character_def> parentDef(new (swf::MEMHINT_NONE) vecta::character_def(Player.get_ptr()));
	vecta::smart_ptr<vecta::character> parent(parentDef->create_character_instance(nullptr, 1));
	parent->set_member(vecta::qs_stringi("score"), vecta::as_value("12"));
	vecta::smart_ptr<vecta::edit_text_character_def> def(
		new (swf::MEMHINT_NONE) vecta::edit_text_character_def(Player.get_ptr(), 100, 20));
	def->m_font = Sans;
	def->m_variable_name = "score";
	def->m_default_text = "init";
	vecta::smart_ptr<vecta::edit_text_character> f(
		new (swf::MEMHINT_NONE) vecta::edit_text_character(Player.get_ptr(), parent.get_ptr(), def.get_ptr(), 2));
	EXPECT_STREQ(f->get_text_value(), "12") << "an existing variable wins over the initial text";
	EXPECT_TRUE(f->get_need_advance());
	parent->set_member(vecta::qs_stringi("score"), vecta::as_value("99"));
	EXPECT_STREQ(f->get_text_value(), "12");
	f->advance(0.0f);
	EXPECT_STREQ(f->get_text_value(), "99");
	f->set_text_value("7", false);
	vecta::as_value v;
	ASSERT_TRUE(parent->get_member(vecta::qs_stringi("score"), &v));
	EXPECT_STREQ(v.to_string(), "7");
}

//! What one display() sent: "record" (set_render_cache … null around the quads), "replay"
//! (draw_cache, no quads) or "plain" (quads alone).
std::string drawnAs(const std::vector<std::string>& lines)
{
	bool recorded = false, replayed = false, quads = false;
	for (const std::string& line : lines)
	{
		recorded = recorded || line == "set_render_cache";
		replayed = replayed || line == "draw_cache";
		quads = quads || line.rfind("draw_bitmap", 0) == 0;
	}
	return replayed && !quads ? "replay" : recorded && quads && lines.back() != "set_render_cache" ? "record"
		   : !recorded && !replayed && quads											   ? "plain"
																						   : "mixed";
}

TEST_F(TextFieldDrawTest, TheRenderCacheIsReplayedUntilTheTextOrTheWorldTransformsChange)
{
	auto f = field(4000);
	f->set_text("Hi", false);
	const auto show = [&] {
		Render.OwnLines.clear();
		f->display();
		return drawnAs(Render.OwnLines);
	};
	EXPECT_EQ(show(), "plain") << "the player records no caches unless asked";
	EXPECT_EQ(show(), "plain");

	Player->set_render_caching(true);
	EXPECT_EQ(show(), "record");
	EXPECT_EQ(show(), "replay");
	f->set_text("iH", false); // glyphs already cached, so the caches stay unchanged
	EXPECT_EQ(show(), "record") << "a new text";
	EXPECT_EQ(show(), "replay");
	vecta::matrix moved;
	moved.m_[0][2] = 100.0f;
	f->set_matrix_ptr(&moved);
	EXPECT_EQ(show(), "record") << "a new world matrix";
	vecta::cxform tinted;
	tinted.m_[0][0] = 0.5f;
	f->set_cxform_ptr(&tinted);
	EXPECT_EQ(show(), "record") << "a new world colour";
	EXPECT_EQ(show(), "replay");
	f->set_matrix_ptr(nullptr);
	f->set_cxform_ptr(nullptr);
}

TEST_F(TextFieldDrawTest, PixelSnappingNeedsGridFitAndAGlyphScaleOfOne)
{
	struct Case
	{
		int gridFit;
		float glyphScale;
		bool snaps;
	} cases[] = {{0, 1.0f, false}, {1, 1.0f, true}, {2, 1.0f, true}, {1, 2.0f, false}};
	for (const Case& c : cases)
	{
		auto f = field(4000);
		Defs.back()->m_csm.m_grid_fit = c.gridFit;
		Context.m_glyph_provider->m_scale = c.glyphScale;
		Render.m_pixel_snapping = !c.snaps;
		f->display();
		EXPECT_EQ(Render.m_pixel_snapping, c.snaps) << c.gridFit << ", " << c.glyphScale;
	}
	Context.m_glyph_provider->m_scale = 1.0f;
}

} // namespace
} // namespace vecta_test
