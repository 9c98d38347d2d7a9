// Bitmap font files written by the test: header and offsets, run and literal packets, advances,
// the provider's bounds and its RGBA cache, and files that lie about their sizes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../ObjectModelFixture.h"
#include "FontTestSupport.h"
#include "fixtures/BitmapFontWriter.h"
#include "vecta/bitmap_glyph_texture_cache.h"
#include "vecta/default_bitmap_font_entity.h"
#include "vecta/default_bitmap_glyph_provider.h"

using namespace vecta_test;
using vecta::bitmap_glyph_data;
using vecta::bitmap_glyph_metrics;
using Pixel = BitmapFontWriter::Pixel;

namespace
{

// The twelve byte values differ, so a swapped channel or a shifted pixel shows in the comparison.
const Pixel kP = {1, 2, 3, 4};
const Pixel kQ = {5, 6, 7, 8};
const Pixel kR = {9, 10, 11, 12};

class BitmapFontTest : public ::testing::Test
{
protected:
	//! The font file stored under a bare name and named for "Pix".
	vecta::bitmap_font_entity* install(vecta::bitmap_glyph_provider& provider, const BitmapFontWriter& w,
		const std::string& name = "pix.fnt")
	{
		// The file must be stored and the name mapped to it before the provider is asked for the
		// font.
		Files.write(name, w.bytes());
		Files.map("Pix", name);
		return provider.get_font_entity("Pix", false, false);
	}
	static std::vector<std::uint8_t> pixelsOf(const bitmap_glyph_data& d)
	{
		return std::vector<std::uint8_t>(d.m_pixels, d.m_pixels + d.m_pitch * d.m_height);
	}
	//! A 3 x 2 cell: a run of four P, then a literal Q R.
	static BitmapFontWriter packetFont()
	{
		BitmapFontWriter w;
		w.cellWidth = 3;
		w.cellHeight = 2;
		BitmapFontWriter::SGlyph g;
		// The cell has 3 * 2 = 6 pixels, and the run of four crosses the end of the first row: P P
		// P, then P Q R.
		g.packets = BitmapFontWriter::run(4, kP);
		const std::vector<std::uint8_t> lit = BitmapFontWriter::literal({kQ, kR});
		g.packets.insert(g.packets.end(), lit.begin(), lit.end());
		w.glyphs = {g};
		return w;
	}

	VectaLog Log;
	LockableRenderHandler Handler;
	FontFiles Files;
};

TEST_F(BitmapFontTest, AdvanceCountsTheInkColumnsAndTheExtraAdvance)
{
	vecta::default_bitmap_glyph_provider provider(true, 64, 64);
	BitmapFontWriter w;
	w.cellWidth = 12;
	w.cellHeight = 10;
	w.baseline = 8;
	w.extraAdvance = 1;
	w.glyphs = {w.filled(2, 9, kP)};
	vecta::bitmap_font_entity* font = install(provider, w);
	ASSERT_NE(font, nullptr);
	bitmap_glyph_metrics m;
	ASSERT_TRUE(font->get_char_image(nullptr, 'A', 16, &m));
	// The 9 is the eight ink columns 2 to 9 plus the extra advance of 1; 9 * 1024 / 320 is 28.8,
	// cut to 28.
	EXPECT_EQ(m.m_advance, 28); // (int)(9 * 1024 / 320)
	// Two values are checked in one number: left 2 and baseline 8 give 2008.
	EXPECT_EQ(m.m_left * 1000 + m.m_baseline, 2008);

	vecta::rect bounds;
	float advance = 0.0f;
	EXPECT_EQ(font->get_char_image('A', 16, &bounds, &advance), provider.get_texture_cache()->get_bitmap());
	// The same advance in twips, 28 * 20.
	EXPECT_FLOAT_EQ(advance, 560.0f);
	EXPECT_FLOAT_EQ(bounds.m_x_max, 12.0f / 16.0f);
	EXPECT_FLOAT_EQ(bounds.m_y_max, 10.0f / 16.0f);
	// The minimum sides carry the glyph's origin inside the cell: 0.75 * 2 / 12 = 0.125 across for
	// the left edge, and 0.625 * 8 / 10 = 0.5 down for the baseline.
	EXPECT_FLOAT_EQ(bounds.m_x_min, 12.0f / 16.0f * 2 / 12);
	EXPECT_FLOAT_EQ(bounds.m_y_min, 10.0f / 16.0f * 8 / 10);
	EXPECT_FLOAT_EQ(font->get_height() * 20.0f, 1024.0f);
}

TEST_F(BitmapFontTest, CodesOutsideTheFileAndEqualOffsetsHaveNoGlyph)
{
	vecta::default_bitmap_glyph_provider provider(true, 64, 64);
	BitmapFontWriter w;
	BitmapFontWriter::SGlyph none;
	none.noGlyph = true;
	// The first glyph belongs to 'A', so 'B' is the one whose offsets are equal. The other codes
	// lie before the first, past the last and far outside. Each is an ordinary miss that must not
	// be logged.
	w.glyphs = {w.filled(0, 3, kP), none};
	vecta::bitmap_font_entity* font = install(provider, w);
	ASSERT_NE(font, nullptr);
	const struct
	{
		unsigned short code;
		bool has;
	} cases[] = {{'A', true}, {'B', false}, {'A' + 2, false}, {'A' - 1, false}, {0xFFFF, false}};
	for (const auto& c : cases)
		EXPECT_EQ(font->get_char_image(nullptr, c.code, 16, nullptr), c.has) << c.code;
	EXPECT_TRUE(VectaLog::lines().empty()) << Log.text();
}

TEST_F(BitmapFontTest, RunAndLiteralPacketsDecodeTheCellTheSameInMemoryAndStreamed)
{
	const std::vector<std::uint8_t> expected = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
	// The two ways of reading share the expected bytes, so a difference between them fails under
	// its own label.
	for (const bool inMemory : {true, false})
	{
		SCOPED_TRACE(inMemory ? "in memory" : "streamed");
		vecta::default_bitmap_glyph_provider provider(inMemory, 64, 64);
		vecta::bitmap_font_entity* font = install(provider, packetFont());
		ASSERT_NE(font, nullptr);
		bitmap_glyph_data d;
		ASSERT_TRUE(font->get_char_image(&d, 'A', 16, nullptr));
		// Pitch 12, width 3 and height 2 packed as 1200 + 30 + 2. The pitch is 3 pixels of 4 bytes
		// with no padding.
		EXPECT_EQ(d.m_pitch * 100 + d.m_width * 10 + d.m_height, 1232);
		EXPECT_EQ(pixelsOf(d), expected);
	}
}

TEST_F(BitmapFontTest, TheCacheCopiesTheCellIntoItsRegionAndIsNeededForBounds)
{
	vecta::default_bitmap_glyph_provider provider(true, 64, 64);
	vecta::bitmap_font_entity* font = install(provider, packetFont());
	vecta::rect region;
	ASSERT_TRUE(provider.get_texture_cache()->get_glyph_region('A', font, 16, region));
	// The first bitmap the handler made is the texture of this provider's cache; the uncached
	// provider is created later for that reason.
	const LockableBitmap* texture = Handler.Made[0].get_ptr();
	const int x = static_cast<int>(region.m_x_min);
	const int y = static_cast<int>(region.m_y_min);
	// Column 2 of row 1 is R, whose first byte is 9; column 0 of that row is the last P of the
	// run, whose fourth byte is 4.
	EXPECT_EQ(texture->texel(x + 2, y + 1, 0), 9);
	EXPECT_EQ(texture->texel(x + 0, y + 1, 3), 4);
	EXPECT_EQ(texture->texel(x + 3, y, 3), 0); // cleared past the cell

	// A cache of size zero leaves the font itself usable, but a request that needs the texture
	// returns null and is logged.
	vecta::default_bitmap_glyph_provider uncached(true, 0, 0);
	vecta::bitmap_font_entity* bare = install(uncached, packetFont(), "pix2.fnt");
	ASSERT_NE(bare, nullptr);
	EXPECT_EQ(bare->get_char_image('A', 16, nullptr, nullptr), nullptr);
	EXPECT_TRUE(Log.contains("bitmap texture cache not initialized"));
}

TEST_F(BitmapFontTest, FilesThatLieAboutTheirSizesGiveNoGlyph)
{
	struct SCase
	{
		const char* name;
		void (*spoil)(BitmapFontWriter&);
	};
	// Each case spoils one thing in a good font. The cell holds six pixels, so a run of 7 is too
	// long and a run of 2 too short. The count 0xFFFFFFF0 is -16 as a signed 32-bit number, and
	// 0x10000 * 0x10000 is 2^32, which wraps to 0 in 32 bits, so the product cannot be relied on
	// as a check.
	const SCase cases[] = {
		{"offset past the file", [](BitmapFontWriter& w) { w.offsetOverrides = {-1, 100000}; }},
		{"offset inside the header", [](BitmapFontWriter& w) { w.offsetOverrides = {10, -1}; }},
		{"run past the cell", [](BitmapFontWriter& w) { w.glyphs[0].packets = BitmapFontWriter::run(7, kP); }},
		{"literal past the file",
			[](BitmapFontWriter& w) {
				// One pixel follows the packet's first byte, fewer than the literal claims.
				w.glyphs[0].packets = {0x05, 1, 2, 3, 4};
			}},
		{"packets end early", [](BitmapFontWriter& w) { w.glyphs[0].packets = BitmapFontWriter::run(2, kP); }},
		{"huge code count", [](BitmapFontWriter& w) { w.countOverride = 0x7FFFFFFF; }},
		{"negative code count", [](BitmapFontWriter& w) { w.countOverride = 0xFFFFFFF0; }},
		{"huge cell", [](BitmapFontWriter& w) { w.cellWidth = 0x10000; w.cellHeight = 0x10000; }},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		VectaLog::lines().clear();
		vecta::default_bitmap_glyph_provider provider(true, 64, 64);
		BitmapFontWriter w = packetFont();
		c.spoil(w);
		// The case's index makes the file name unique, so no case meets a file left by another.
		vecta::bitmap_font_entity* font = install(provider, w, std::string("bad") + std::to_string(&c - cases) + ".fnt");
		ASSERT_NE(font, nullptr); // remembered, without glyphs
		bitmap_glyph_data d;
		EXPECT_FALSE(font->get_char_image(&d, 'A', 16, nullptr));
		// Asked twice and then through the cache, the font refuses each time but logs a single
		// line, so the failure must be remembered and not found anew.
		EXPECT_FALSE(font->get_char_image(&d, 'A', 16, nullptr));
		vecta::rect region;
		EXPECT_FALSE(provider.get_texture_cache()->get_glyph_region('A', font, 16, region));
		EXPECT_EQ(VectaLog::lines().size(), 1u) << Log.text();
	}
}

} // namespace
