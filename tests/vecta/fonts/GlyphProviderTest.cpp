// The FreeType provider and its glyph texture cache on DejaVu Sans: metrics and bounds, rendered
// texels with and without glow, keys, the flush-evict-reset order of a full cache, faces shared
// by style keys, and fonts that have no file or a broken one.

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../ObjectModelFixture.h"
#include "FontTestSupport.h"
#include FT_BITMAP_H
#include "vecta/default_bitmap_glyph_provider.h"
#include "vecta/glyph_provider.h"
#include "vecta/glyph_texture_cache.h"

using namespace vecta_test;
using vecta::glyph_provider;
using vecta::glyph_texture_cache;

namespace
{

// Checks the provider and its cache against FreeType itself: a test asks for a glyph, loads the
// same glyph through the fixture's reference face and compares sizes, placement or texels. SetUp
// only makes the name Sans resolvable; a test builds its own provider, because the cache size
// decides which path runs. Lookups go from font name to face entity to cache region, and the
// rendered texels are read back from the first bitmap the render handler made. The handler's event
// list and the log show side effects such as flushes and reported failures.
class GlyphProviderTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// A fatal failure in SetUp keeps the test body from running, so without the installed font
		// no test goes on to compare glyphs.
		ASSERT_TRUE(FontFiles::dejaVuInstalled());
		Files.copyDejaVu("font_latin.ttf");
		Files.map("Sans", "font_latin.ttf"); // a bare name, found in the data folder
	}

	//! The region of the code in the provider's cache, rendered on demand.
	static bool regionOf(glyph_provider& p, unsigned short code, int size, glyph_texture_cache::filter_info f, vecta::rect* r)
	{
		// A font that gives no face ends here with false, and the cache is never asked.
		vecta::face_entity* face = p.get_face_entity("Sans", false, false);
		return face && p.get_texture_cache()->get_glyph_region(code, face, size, f, *r);
	}
	// Rounds one length up to whole 16-texel cells, so 17 gives 32. The requirement function
	// adjusts a width and a height together, hence the copy that is thrown away.
	static int rounded(int v)
	{
		int h = v;
		vecta::texture_cache::get_region_size_requirement(v, h);
		return v;
	}

	// The providers are locals of the test bodies, so they are destroyed before these members and
	// can still reach the handler and the font files while they go.
	VectaLog Log;
	LockableRenderHandler Handler;
	FontFiles Files;
	ReferenceFace Reference;
};

TEST_F(GlyphProviderTest, MetricsBoundsAndAdvanceFollowFreeTypeWithAndWithoutACache)
{
	for (const bool withCache : {true, false})
	{
		SCOPED_TRACE(withCache ? "with a cache" : "own bitmaps");
		// A cache size of 0 by 0 makes the provider hand out a separate bitmap for the glyph
		// instead of the shared texture.
		glyph_provider provider(withCache ? 512 : 0, withCache ? 512 : 0, true, 1.0f);
		vecta::rect bounds;
		float advance = 0.0f;
		vecta::bitmap_info* bi = provider.get_char_image('A', "Sans", false, false, 16, &bounds, &advance);
		ASSERT_NE(bi, nullptr);

		// The cached case reads only the metrics below. The other one also reads slot->bitmap,
		// which FreeType fills only when the glyph is rendered.
		FT_GlyphSlot slot = Reference.load('A', 16, withCache ? FT_LOAD_DEFAULT : FT_LOAD_RENDER);
		ASSERT_NE(slot, nullptr);
		const FT_Glyph_Metrics& m = slot->metrics;
		float u, v;
		if (withCache)
		{
			EXPECT_EQ(bi, provider.get_texture_cache()->get_bitmap());
			// FreeType metrics count 64ths of a pixel. A width of 704 is 11 pixels; with one texel
			// of padding it is 12, which rounds to a 16-texel region, so u is 11/16. The division
			// by 64 is an integer one and drops fractions of a pixel.
			u = static_cast<float>(m.width / 64) / rounded(static_cast<int>(m.width / 64) + 1);
			v = static_cast<float>(m.height / 64) / rounded(static_cast<int>(m.height / 64) + 1);
		}
		else
		{
			int tw = 1;
			// An own bitmap has power-of-two sides, and its width starts from the pitch with a
			// minimum of 4: a pitch of 3 gives 4, a pitch of 11 gives 16. The height has no such
			// minimum.
			while (tw < std::max(slot->bitmap.pitch, 4))
				tw *= 2;
			int th = 1;
			while (th < static_cast<int>(slot->bitmap.rows))
				th *= 2;
			// Width and height are packed into one number so that a single check covers both and a
			// failure prints both.
			EXPECT_EQ(bi->get_width() * 1000 + bi->get_height(), tw * 1000 + th);
			u = static_cast<float>(slot->bitmap.width) / tw;
			v = static_cast<float>(slot->bitmap.rows) / th;
			// The glyph's rows at the top left of its own bitmap.
			const LockableBitmap* own = static_cast<const LockableBitmap*>(bi);
			const int y = static_cast<int>(slot->bitmap.rows) / 2;
			for (unsigned x = 0; x < slot->bitmap.width; ++x)
				EXPECT_EQ(own->texel(static_cast<int>(x), y), slot->bitmap.buffer[y * slot->bitmap.pitch + x]);
		}
		EXPECT_FLOAT_EQ(bounds.m_x_max, u);
		EXPECT_FLOAT_EQ(bounds.m_y_max, v);
		// The bearing is taken as a share of the glyph's size and scaled by u or v, which puts the
		// origin in the same texture units. With u = 11/16, a bearing of 1 pixel on a width of 11
		// gives -1/16. The vertical bound keeps a positive sign.
		EXPECT_FLOAT_EQ(bounds.m_x_min, -u * (static_cast<float>(m.horiBearingX) / m.width));
		EXPECT_FLOAT_EQ(bounds.m_y_min, v * (static_cast<float>(m.horiBearingY) / m.height));
		// The advance is expected in units of 1024 per em: 11 pixels at size 16 become 11 * 1024 /
		// 16 = 704.
		EXPECT_FLOAT_EQ(advance, m.horiAdvance / 64.0f * 1024.0f / 16.0f);
	}
}

TEST_F(GlyphProviderTest, OneBitBitmapsBecomeZeroAnd255)
{
	// Two rows of eight pixels, highest bit first: 0xA5 is 10100101 and 0x80 is 10000000. Each set
	// bit must come out as 255.
	unsigned char bits[2] = {0xA5, 0x80};
	FT_Bitmap mono;
	FT_Bitmap_Init(&mono);
	mono.rows = 2;
	mono.width = 8;
	mono.pitch = 1;
	mono.buffer = bits;
	mono.pixel_mode = FT_PIXEL_MODE_MONO;
	mono.num_grays = 2;
	FT_Bitmap grey;
	FT_Bitmap_Init(&grey);
	ASSERT_TRUE(glyph_texture_cache::convert_mono(Reference.Library, &mono, &grey));
	std::vector<int> values(grey.buffer, grey.buffer + 16);
	EXPECT_EQ(values, (std::vector<int>{255, 0, 255, 0, 0, 255, 0, 255, 255, 0, 0, 0, 0, 0, 0, 0}));
	// Only the converted bitmap is released through the library; mono points at the local array,
	// which FreeType must not free.
	FT_Bitmap_Done(Reference.Library, &grey);
}

TEST_F(GlyphProviderTest, PlainGlyphTexelsAreFreeTypesAndAGlowStampsAroundThem)
{
	glyph_provider provider(512, 512, true, 1.0f);
	vecta::rect plain, glow;
	glyph_texture_cache::filter_info none;
	glyph_texture_cache::filter_info glow2;
	glow2.m_glow = 2;
	ASSERT_TRUE(regionOf(provider, 'H', 20, none, &plain));
	ASSERT_TRUE(regionOf(provider, 'H', 20, glow2, &glow));
	EXPECT_EQ(provider.get_texture_cache()->get_used_count(), 2); // one glyph, two variants

	FT_GlyphSlot slot = Reference.load('H', 20, FT_LOAD_RENDER);
	ASSERT_NE(slot, nullptr);
	const FT_Bitmap& bm = slot->bitmap;
	const int width = static_cast<int>(bm.width);
	const int rows = static_cast<int>(bm.rows);
	// The region is sized from the pitch, not the width, plus one texel of padding. A glow of 2
	// adds two texels on each side: 15 rows need 16 texels plain, but 20 and therefore 32 with the
	// glow.
	EXPECT_EQ(plain.m_x_max - plain.m_x_min, rounded(bm.pitch + 1));
	EXPECT_EQ(plain.m_y_max - plain.m_y_min, rounded(rows + 1));
	EXPECT_EQ(glow.m_x_max - glow.m_x_min, rounded(bm.pitch + 1 + 4));
	EXPECT_EQ(glow.m_y_max - glow.m_y_min, rounded(rows + 1 + 4));

	const LockableBitmap* texture = Handler.Made[0].get_ptr();
	const int px = static_cast<int>(plain.m_x_min);
	const int py = static_cast<int>(plain.m_y_min);
	for (int y = 0; y < rows; ++y)
		for (int x = 0; x < width; ++x)
			ASSERT_EQ(texture->texel(px + x, py + y), bm.buffer[y * bm.pitch + x]) << x << "," << y;

	// The 36-stamp rule, worked out here from the plain texels.
	auto sqrtTable = [](int i) { return static_cast<int>(std::floor(std::sqrt(i * 255.0))); };
	// Gives the glow value at a texel counted from the corner of the glow region. The glyph is
	// stamped at 6 x 6 offsets, from -2 to 3 on each axis, around its place two texels in, and the
	// strongest stamp wins; the stamps are not added up.
	auto expectedGlow = [&](int tx, int ty) {
		int best = 0;
		for (int dy = 3; dy >= -2; --dy)
			for (int dx = 3; dx >= -2; --dx)
			{
				const int x = tx - 2 - dx;
				const int y = ty - 2 - dy;
				// This stamp's source texel lies outside the glyph and gives no ink.
				if (x < 0 || y < 0 || x >= width || y >= rows)
					continue;
				// The weight falls with the distance |dx| + |dy| and is 0 from 4 on. The
				// square-root table, applied twice, lifts it again: a distance of 2 gives 127,
				// then 179, then 213, so the stamp keeps 213/255 of the texel.
				const float w0 = std::min(255.0f, std::max(0.0f, (4.0f - std::abs(dx) - std::abs(dy)) / 4.0f * 255.0f));
				const float w = sqrtTable(sqrtTable(static_cast<int>(w0))) / 255.0f;
				best = std::max(best, std::min(255, static_cast<int>(bm.buffer[y * bm.pitch + x] * w)));
			}
		return best;
	};
	const int gx = static_cast<int>(glow.m_x_min);
	const int gy = static_cast<int>(glow.m_y_min);
	// One texel in the left border, one in the middle of the glyph and one beyond its right edge.
	const int places[][2] = {{1, rows / 2}, {2 + width / 2, 2 + rows / 2}, {width + 3, 3}};
	int inked = 0;
	for (const auto& at : places)
	{
		const int expected = expectedGlow(at[0], at[1]);
		inked += expected > 0;
		EXPECT_EQ(texture->texel(gx + at[0], gy + at[1]), expected) << at[0] << "," << at[1];
	}
	// At least two of the places must expect ink; otherwise a texture of zeros could match
	// everywhere.
	EXPECT_GT(inked, 1);
}

TEST_F(GlyphProviderTest, BlurAndWholePixelSizesEachTakeARegionOfTheirOwn)
{
	glyph_provider provider(512, 512, true, 1.0f);
	vecta::rect small, large, blurred;
	glyph_texture_cache::filter_info none;
	glyph_texture_cache::filter_info blur;
	// Both radii are set, so this key differs from the plain one in its filter part alone.
	blur.m_blur_x = blur.m_blur_y = 2;
	ASSERT_TRUE(regionOf(provider, 'A', 44, none, &small));
	ASSERT_TRUE(regionOf(provider, 'A', 300, none, &large)); // 300 & 0xFF would be 44
	ASSERT_TRUE(regionOf(provider, 'A', 44, blur, &blurred));
	EXPECT_EQ(provider.get_texture_cache()->get_used_count(), 3);
	// The factor works out to 2: the large region must be more than twice as wide as the small
	// one.
	EXPECT_GT(large.m_x_max - large.m_x_min, 4 * (small.m_x_max - small.m_x_min) / 2);
	EXPECT_NE(small.m_x_min * 1000 + small.m_y_min, large.m_x_min * 1000 + large.m_y_min);

	// The blurred variant spreads ink past the plain glyph's columns.
	const LockableBitmap* texture = Handler.Made[0].get_ptr();
	int inkedColumns = 0;
	for (int x = static_cast<int>(blurred.m_x_min); x < blurred.m_x_max; ++x)
		for (int y = static_cast<int>(blurred.m_y_min); y < blurred.m_y_max; ++y)
			if (texture->texel(x, y))
			{
				// The break after this counts a column once, however many of its texels carry ink.
				++inkedColumns;
				break;
			}
	FT_GlyphSlot slot = Reference.load('A', 44, FT_LOAD_RENDER);
	EXPECT_GT(inkedColumns, static_cast<int>(slot->bitmap.width));
}

TEST_F(GlyphProviderTest, AFullCacheFlushesBeforeEvictingAndResetsOnlyWhenNothingFits)
{
	glyph_provider provider(32, 32, true, 1.0f); // 2 x 2 cells, one glyph each
	glyph_texture_cache* cache = provider.get_texture_cache();
	glyph_texture_cache::filter_info none;
	vecta::rect r[5];
	const unsigned short codes[] = {'i', 'l', 'j', 't', 'r'};
	for (int i = 0; i < 4; ++i)
		ASSERT_TRUE(regionOf(provider, codes[i], 12, none, &r[i]));
	// The cache has to be full here, or the fifth glyph would take a free cell and nothing would
	// be flushed or evicted.
	EXPECT_EQ(cache->get_free_list().size(), 0u);
	const LockableBitmap* texture = Handler.Made[0].get_ptr();
	const std::vector<std::uint8_t> before = texture->Bytes;
	bool intactAtFlush = false;
	// The texture is compared at the moment of the flush. Draws still waiting refer to the old
	// texels, so the flush has to come before the new glyph overwrites a cell.
	Handler.OnFlush = [&] { intactAtFlush = texture->Bytes == before; };
	// Forgets what filling the cache recorded, so that the list holds only what the fifth glyph
	// causes.
	Handler.Events.clear();

	ASSERT_TRUE(regionOf(provider, codes[4], 12, none, &r[4]));
	EXPECT_EQ(Handler.Events, std::vector<std::string>{"flush"});
	EXPECT_TRUE(intactAtFlush);
	EXPECT_EQ(r[4].m_x_min * 1000 + r[4].m_y_min, r[0].m_x_min * 1000 + r[0].m_y_min); // the oldest went
	EXPECT_EQ(cache->get_used_count(), 4);
	vecta::face_entity* face = provider.get_face_entity("Sans", false, false);
	vecta::rect again;
	EXPECT_TRUE(cache->get_glyph_region(codes[1], face, 12, none, again)); // still there: a hit
	// A hit overwrites nothing and so needs no flush.
	EXPECT_EQ(Handler.Events.size(), 1u);

	// A glyph that needs more than any one region: flush, no eviction fits, reset.
	vecta::rect big;
	ASSERT_TRUE(regionOf(provider, 'W', 24, none, &big));
	EXPECT_EQ(Handler.Events.size(), 2u);
	// The reset dropped the four small glyphs, and only the big one has been filled since.
	EXPECT_EQ(cache->get_used_count(), 1);
}

TEST_F(GlyphProviderTest, AGlyphLargerThanTheCacheIsDroppedWithoutResettingIt)
{
	glyph_provider provider(64, 64, true, 1.0f);
	glyph_texture_cache::filter_info none;
	vecta::rect r;
	ASSERT_TRUE(regionOf(provider, 'i', 12, none, &r));
	// A reset changes the version, so an equal version afterwards shows that the regions handed
	// out earlier still hold.
	const auto version = provider.get_texture_cache()->get_version();
	EXPECT_FALSE(regionOf(provider, 'W', 200, none, &r));
	EXPECT_EQ(provider.get_texture_cache()->get_version(), version);
	EXPECT_EQ(provider.get_texture_cache()->get_used_count(), 1);
	EXPECT_TRUE(Log.contains("larger than the glyph cache"));
}

TEST_F(GlyphProviderTest, StyleKeysNameBoldAndItalicAndShareAFaceOfOneFile)
{
	Files.map("SansB", "font_latin.ttf");
	Files.map("SansBI", Files.copyDejaVu("font_bold.ttf"));
	glyph_provider provider(512, 512, true, 1.0f);
	vecta::face_entity* plain = provider.get_face_entity("Sans", false, false);
	vecta::face_entity* bold = provider.get_face_entity("Sans", true, false);
	vecta::face_entity* boldItalic = provider.get_face_entity("Sans", true, true);
	ASSERT_NE(plain, nullptr) << Log.text();
	EXPECT_EQ(bold, plain);
	EXPECT_EQ(boldItalic, nullptr); // an absolute path: the player's opener reads the data folder only
	// Three keys were looked up and three entries are counted: the two that share a face and the
	// one that failed.
	EXPECT_EQ(provider.get_face_count(), 3);
	EXPECT_EQ(Files.asked("Sans") + Files.asked("SansB") + Files.asked("SansBI"), 3);
	// Answered from the table: the same face comes back and the font file is not asked for again.
	EXPECT_EQ(provider.get_face_entity("Sans", true, false), plain);
	EXPECT_EQ(Files.asked("SansB"), 1);

	glyph_provider fromPath(512, 512, false, 1.0f); // FreeType opens the path as given
	EXPECT_NE(fromPath.get_face_entity("Sans", true, true), nullptr);
}

TEST_F(GlyphProviderTest, MissingAndBrokenFontFilesAreLoggedOnceAndRemembered)
{
	Files.map("Broken", Files.write("broken.ttf", "not a font at all"));
	glyph_provider provider(512, 512, true, 1.0f);
	vecta::rect bounds;
	float advance;
	// The rounds after the first must find the remembered failure, without a new search or a
	// second log line.
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_EQ(provider.get_char_image('A', "Nowhere", false, false, 16, &bounds, &advance), nullptr);
		EXPECT_EQ(provider.get_char_image('A', "Broken", false, false, 16, &bounds, &advance), nullptr);
	}
	int missing = 0;
	int broken = 0;
	for (const auto& line : VectaLog::lines())
	{
		// The comparison adds 1 for a matching line and 0 otherwise.
		missing += line.text == "can't find font file 'Nowhere'\n";
		broken += line.text.find("some error opening font") != std::string::npos;
	}
	EXPECT_EQ(missing, 1);
	EXPECT_EQ(broken, 1);
	EXPECT_EQ(Files.asked("Nowhere"), 1);
	EXPECT_EQ(Files.asked("Broken"), 1);
}

TEST_F(GlyphProviderTest, TheBitmapProviderRefusesATrueTypeFileForGood)
{
	vecta::default_bitmap_glyph_provider provider(true, 64, 64);
	EXPECT_EQ(provider.get_font_entity("Sans", false, false), nullptr);
	EXPECT_EQ(provider.get_font_entity("SANS", false, false), nullptr); // keys ignore case
	EXPECT_EQ(Files.asked("Sans"), 1);
}

TEST_F(GlyphProviderTest, NoFontNameReachesTheMachinesFontFolders)
{
	glyph_provider provider(512, 512, true, 1.0f);
	// The name is not mapped, so the result must be null even on a machine that has this font
	// installed.
	EXPECT_EQ(provider.get_face_entity("Times New Roman", false, false), nullptr);
	EXPECT_EQ(provider.get_face_entity("Times New Roman", true, true), nullptr);
	EXPECT_TRUE(Log.contains("can't find font file 'Times New Roman'"));
}

} // namespace
