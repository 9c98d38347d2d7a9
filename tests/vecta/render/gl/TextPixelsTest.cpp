// Texts drawn on Mesa's OpenGL ES 1.1: a field's glyphs from the FreeType cache stay inside the
// box worked out from FreeType's own advances and metrics, a bordered field shows its
// background inside a black outline, and a static text in an embedded outline font fills its glyph.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "vecta/edit_text_character.h"
#include "vecta/edit_text_character_def.h"
#include "fixtures/SwfWriter.h"
#include "vecta/font.h"
#include "vecta/movie_def_impl.h"
#include "vecta/MovieTestSupport.h"
#include "vecta/tag_loaders.h"
#include "vecta/font_file_path.h"
#include "vecta/fonts/FontTestSupport.h"
#include "vecta/glyph_provider.h"
#include "vecta/matrix.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/render/gl/GLRenderSupport.h"

namespace text_pixels_test
{
using namespace render_gl_test;

//! Texts (fields in DejaVu Sans) drawn straight through the GL handler, the field at (100, 100) pixels.
struct TextPixelsTest : GLRenderFixture
{
	// Returns early when GL or the font is absent, leaving prepared false. REQUIRE_FONT then stops
	// each test, and TearDown knows there is nothing to undo.
	void SetUp() override
	{
		if (!ready() || !vecta_test::FontFiles::haveDejaVu())
			return;
		// A failed write leaves SetUp here, before the global render handler is replaced, so
		// nothing has to be put back.
		ASSERT_TRUE(dir.write("font_latin.ttf", vecta_test::FontFiles::dejaVuBytes()));
		vecta_test::sansCopyPath() = dir.file("font_latin.ttf");
		vecta::register_font_file_path_callback(vecta_test::copyOfSansHook);
		// The render handler is shared by the whole process. The earlier one is kept so that tests
		// running later get it back.
		previous = vecta::s_render_handler;
		vecta::s_render_handler = handler.get();
		context.m_glyph_provider = new vecta::glyph_provider(512, 512, false, 1.0f);
		owner = new (swf::MEMHINT_NONE) vecta::player(&context);
		sans = new (swf::MEMHINT_NONE) vecta::font(owner.get_ptr());
		sans->set_name("Sans");
		// Translation is in twips, 20 to the pixel: 2000 / 20 puts the field's corner at (100,
		// 100).
		placement.m_[0][2] = placement.m_[1][2] = 2000.0f;
		// Set last, so it is true only when each step above has completed.
		prepared = true;
	}
	void TearDown() override
	{
		// After an early return from SetUp, previous is still null, and restoring it would wipe
		// out the handler that was installed before the test.
		if (!prepared)
			return;
		// Members would otherwise be destroyed only after TearDown, with the earlier handler back
		// in place. Dropping them here, from the instance back to the player, releases them while
		// the GL handler is still current.
		made = nullptr;
		def = nullptr;
		sans = nullptr;
		owner = nullptr;
		vecta::s_render_handler = previous;
		vecta::register_font_file_path_callback(nullptr);
	}
	//! A white-text field of width × height pixels at 20 pixels, holding text.
	vecta::edit_text_character* field(int width, int height, const char* text, bool border = false)
	{
		// def and made are replaced on each call, and the fixture holds the references. The raw
		// pointer returned is good until the next call or TearDown.
		def = new (swf::MEMHINT_NONE) vecta::edit_text_character_def(owner.get_ptr(), width, height);
		def->m_font = sans;
		// Text height is in twips: 400 / 20 = 20 pixels, the size at which the reference face is
		// loaded below.
		def->m_text_height = 400.0f;
		def->m_color = vecta::rgba(255, 255, 255, 255);
		def->m_border = border;
		made = new (swf::MEMHINT_NONE) vecta::edit_text_character(owner.get_ptr(), nullptr, def.get_ptr(), 1);
		// Red is 0 here, so the background can never pass for glyph ink in a test that looks at
		// the red channel.
		made->m_background_color = vecta::rgba(0, 0, 200, 255);
		made->set_matrix_ptr(&placement);
		made->set_text(text, false);
		return made.get_ptr();
	}
	// Needs a field made first. The handler holds the context only while the frame is drawn, and
	// it is cleared again before the pixels are read.
	void draw(lv::SColor background = lv::SColor(0, 0, 0, 255))
	{
		handler->set_context(&context);
		begin(background);
		made->display();
		end();
		handler->set_context(nullptr);
	}

	bool prepared = false;
	vecta::render_handler* previous = nullptr;
	vecta::player_context context;
	vecta::smart_ptr<vecta::player> owner;
	vecta::smart_ptr<vecta::font> sans;
	vecta::smart_ptr<vecta::edit_text_character_def> def;
	vecta::smart_ptr<vecta::edit_text_character> made;
	vecta::matrix placement;
};

// A macro and not a function, because a failed ASSERT returns only from the function it stands in,
// and here that has to be the test body.
#define REQUIRE_FONT()                                                                                                 \
	REQUIRE_GL();                                                                                                      \
	ASSERT_TRUE(vecta_test::FontFiles::dejaVuInstalled());                                                             \
	ASSERT_TRUE(prepared)

TEST_F(TextPixelsTest, HelloLeavesInkOnlyInsideItsMetricsBox)
{
	REQUIRE_FONT();
	vecta::edit_text_character* f = field(200, 40, "Hello");
	// With a single record, the style of record 0 places the whole word, which the box below
	// relies on.
	ASSERT_EQ(f->get_records().size(), 1);
	draw();

	// The box: from the pen's start over FreeType's advances at 20 pixels, from the ascender
	// above the baseline to the descender below it.
	vecta_test::ReferenceFace reference;
	// FreeType gives metrics in 64ths of a pixel, hence the division by 64 here and below.
	float advances = 0.0f;
	for (char c : std::string("Hello"))
		advances += static_cast<float>(reference.load(static_cast<unsigned char>(c), 20, FT_LOAD_DEFAULT)->metrics.horiAdvance) / 64.0f;
	const float ascender = static_cast<float>(reference.Face->size->metrics.ascender) / 64.0f;
	// FreeType's descender is negative below the baseline. Negating it gives a distance that can
	// be added going down.
	const float descender = static_cast<float>(-reference.Face->size->metrics.descender) / 64.0f;
	const vecta::text_glyph_record::text_style& style = f->get_records()[0].m_style;
	// The style's offsets are twips within the field, so they are divided by 20 and added to the
	// field's corner at 100 pixels.
	const float left = 100.0f + style.m_x_offset / 20.0f;
	const float baseline = 100.0f + style.m_y_offset / 20.0f;
	// One pixel of slack on each side allows for rounding and for antialiased glyph edges.
	const int x0 = static_cast<int>(left) - 1, x1 = static_cast<int>(left + advances) + 1;
	const int y0 = static_cast<int>(baseline - ascender) - 1, y1 = static_cast<int>(baseline + descender) + 1;

	// The scan reaches 20 pixels beyond the field, which covers (100, 100) to (300, 140), so ink
	// spilling out of the field is counted too.
	int inside = 0, outside = 0;
	for (int y = 80; y < 160; ++y)
		for (int x = 80; x < 320; ++x)
		{
			// White text on black makes red a measure of coverage. The threshold leaves out faint
			// antialiased fringes.
			const bool lit = at(x, y)[0] > 64;
			const bool inBox = x >= x0 && x <= x1 && y >= y0 && y <= y1;
			(inBox ? inside : outside) += lit ? 1 : 0;
		}
	// A blank frame would pass the outside check, so a minimum of ink is required: for advances of
	// 50 pixels, more than 200 lit pixels.
	EXPECT_GT(inside, static_cast<int>(advances * 4)) << "box " << x0 << ".." << x1 << " x " << y0 << ".." << y1;
	EXPECT_EQ(outside, 0);
}

TEST_F(TextPixelsTest, ABorderedFieldShowsItsBackgroundInsideABlackOutline)
{
	REQUIRE_FONT();
	// Empty text leaves just the background and the outline to be seen, and the white backdrop
	// differs from both.
	field(100, 40, "", true); // (100, 100) to (200, 140)
	draw(lv::SColor(255, 255, 255, 255));
	EXPECT_TRUE(near(at(150, 120), 0, 0, 200, 2)) << "inside";
	// One pixel in from the corner the background must already show, so the outline may not be
	// thicker than a hairline.
	EXPECT_TRUE(near(at(101, 101), 0, 0, 200, 2)) << "inside by a pixel";
	EXPECT_TRUE(near(at(150, 95), 255, 255, 255, 2)) << "above";
	EXPECT_TRUE(near(at(205, 120), 255, 255, 255, 2)) << "right of it";
	// The hairline lies on the box's edges: the row or column at each edge is black.
	const auto black = [this](int x, int y) { return at(x, y)[0] < 40 && at(x, y)[2] < 40; };
	// A line lying exactly on a pixel boundary may be rasterized to either side, so either
	// neighbour will do. The black check needs low red to rule out the white backdrop and low blue
	// to rule out the background.
	EXPECT_TRUE(black(150, 100) || black(150, 99)) << "top edge";
	EXPECT_TRUE(black(150, 140) || black(150, 139)) << "bottom edge";
	EXPECT_TRUE(black(100, 120) || black(99, 120)) << "left edge";
	EXPECT_TRUE(black(200, 120) || black(199, 120)) << "right edge";
}

TEST_F(TextPixelsTest, AStaticTextInAnEmbeddedOutlineFontFillsItsGlyph)
{
	REQUIRE_FONT();
	vecta::ensure_loaders_registered();
	SwfWriter w;
	w.setFrameRect(0, 9600, 0, 6400);
	SwfFont square;
	square.name = "Boxed";
	// The font's only glyph gets index 0, which is the index the text record uses below.
	square.codes = {'o'};
	SwfShape outline;
	outline.fillBits = 1;
	// 600 x 700 units on the baseline; at a height of 1024 twips one unit is one twip.
	outline.records = outlineRecords({SwfContour::rectangle(0, -700, 600, 0, 0, 1)});
	square.outlines = {outline};
	w.defineFont(1, square);
	SwfTextRecord record;
	record.fontId = 1;
	record.height = 1024;
	record.color = std::array<std::uint8_t, 4>{255, 0, 0, 255};
	record.x = 0;
	record.y = 0;
	record.glyphs = {{0, 700}};
	SwfMatrix at100;
	// 2000 twips put the origin at pixel 100. The glyph then spans 2000 to 2600 twips across,
	// pixels 100 to 130, and 1300 to 2000 down, pixels 65 to 100.
	at100.translateX = at100.translateY = 2000;
	// The text gets character id 2, which is looked up after the read, and its record refers to
	// font 1 defined before it.
	w.tag(33, SwfText::defineTextBody(33, 2, {0, 700, -700, 0}, at100, {record}));
	w.showFrame();
	w.end();
	vecta::smart_ptr<vecta::movie_def_impl> movie(new (swf::MEMHINT_NONE) vecta::movie_def_impl(
		owner.get_ptr(), vecta::movie_definition::DO_LOAD_BITMAPS, vecta::movie_definition::DO_LOAD_FONT_SHAPES));
	movie->read(vecta_test::MemoryFile::openCopy(w.bytes()));
	vecta::character_def* text = movie->get_character_def(2);
	ASSERT_NE(text, nullptr) << log.text();
	vecta::smart_ptr<vecta::character> shown(text->create_character_instance(nullptr, 1));
	// The fixture's draw() shows only the field in made, so the same begin, display and end steps
	// are repeated here for the static text.
	handler->set_context(&context);
	begin();
	shown->display();
	end();
	handler->set_context(nullptr);
	// The square covers (100, 65) to (130, 100) pixels.
	EXPECT_TRUE(near(at(115, 82), 255, 0, 0, 2)) << log.text();
	// This sample and the next lie two pixels in from opposite corners, so a glyph that is too
	// small or shifted fails even if its middle is red.
	EXPECT_TRUE(near(at(102, 67), 255, 0, 0, 2));
	EXPECT_TRUE(near(at(128, 98), 255, 0, 0, 2));
	// The outside samples are each five pixels beyond an edge, clear of any antialiasing.
	EXPECT_TRUE(near(at(135, 82), 0, 0, 0, 2)) << "right of the glyph";
	EXPECT_TRUE(near(at(115, 60), 0, 0, 0, 2)) << "above it";
	EXPECT_TRUE(near(at(115, 105), 0, 0, 0, 2)) << "below the baseline";
}

} // namespace text_pixels_test
