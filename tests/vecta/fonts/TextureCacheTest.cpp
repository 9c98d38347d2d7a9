// The glyph texture's region allocator: guillotine splits on 16-texel cells, the narrowest then
// lowest free pick, eviction of the oldest fill, and reset.

#include <vector>

#include <gtest/gtest.h>

#include "FontTestSupport.h"
#include "vecta/texture_cache.h"

using namespace vecta_test;
using vecta::texture_cache;

namespace
{

//! A cache whose free list a test can lay out.
class LaidOutCache : public texture_cache
{
public:
	LaidOutCache(int width, int height) : texture_cache(width, height, 1, false) {}

	struct SFree
	{
		// The cell index counts row by row; width and height are in cells, not texels.
		int cell;
		int width;
		int height;
	};
	void layFreeList(const std::vector<SFree>& parts)
	{
		// Only the free list is replaced. A part reuses the region object of its own cell, so the
		// cell index must lie inside the grid and get_cell_index still works on what is picked.
		m_free_list.clear();
		for (const SFree& p : parts)
		{
			region* r = &m_regions[static_cast<std::size_t>(p.cell)];
			r->m_width = p.width;
			r->m_height = p.height;
			m_free_list.push_back(r);
		}
	}
};

texture_cache::key keyOf(int code)
{
	// The address of one static variable stands for the face, so keys made in separate calls are
	// equal whenever their codes are.
	static int entity;
	return texture_cache::key(&entity, static_cast<unsigned short>(code), 16, 0);
}

TEST(TextureCache, FirstRequestSplitsOffTheRightAndTheRowsBelow)
{
	texture_cache cache(512, 512, 1, false);
	ASSERT_EQ(cache.get_free_list().size(), 1u);
	// 512 texels are 32 cells, and width * 100 + height packs 32 x 32 into 3232.
	EXPECT_EQ(cache.get_free_list()[0]->m_width * 100 + cache.get_free_list()[0]->m_height, 3232);

	int w = 20;
	int h = 20;
	texture_cache::get_region_size_requirement(w, h);
	texture_cache::region* r = cache.find_available_region(w, h);
	ASSERT_NE(r, nullptr);
	EXPECT_EQ(cache.get_cell_index(r), 0);
	EXPECT_EQ(r->m_width * 100 + r->m_height, 202);
	ASSERT_EQ(cache.get_free_list().size(), 2u);
	// The 2 x 2 corner leaves a strip of 30 x 2 to its right and the full-width 32 x 30 below,
	// listed in that order.
	const texture_cache::region* right = cache.get_free_list()[0];
	const texture_cache::region* below = cache.get_free_list()[1];
	EXPECT_EQ(cache.get_cell_index(right), 2);
	EXPECT_EQ(right->m_width * 100 + right->m_height, 3002);
	EXPECT_EQ(cache.get_cell_index(below), 2 * 32);
	EXPECT_EQ(below->m_width * 100 + below->m_height, 3230);
	int x, y, rw, rh;
	cache.get_region_texels(below, &x, &y, &rw, &rh);
	// Cell 64 is column 0 of row 2, so its texel position is 0, 32.
	EXPECT_EQ(x * 1000 + y, 32);
}

TEST(TextureCache, SizesRoundUpToWholeCellsOfAtLeastOne)
{
	// Zero and negative lengths still take one cell, and an exact multiple such as 16 is not
	// raised.
	const int cases[][2] = {{0, 16}, {-3, 16}, {1, 16}, {16, 16}, {17, 32}, {20, 32}, {33, 48}};
	for (const auto& c : cases)
	{
		int w = c[0];
		int h = c[0];
		texture_cache::get_region_size_requirement(w, h);
		EXPECT_EQ(w, c[1]) << c[0];
		EXPECT_EQ(h, c[1]) << c[0];
	}
}

TEST(TextureCache, PicksTheNarrowestFreeRegionThenTheLowest)
{
	struct SCase
	{
		const char* name;
		std::vector<LaidOutCache::SFree> parts;
		int pickedCell;
	};
	// Both cases hold the same two regions, and the one listed second wins each time: once because
	// 4 is narrower than 6, once because 2 is lower than 8. The order of the free list therefore
	// affects the pick.
	const SCase cases[] = {
		{"wide-low first: the narrower wins", {{0, 6, 2}, {6, 4, 8}}, 6},
		{"narrow-tall first: the lower wins", {{6, 4, 8}, {0, 6, 2}}, 0},
	};
	for (const SCase& c : cases)
	{
		LaidOutCache cache(512, 512);
		cache.layFreeList(c.parts);
		texture_cache::region* r = cache.find_available_region(32, 32);
		ASSERT_NE(r, nullptr) << c.name;
		EXPECT_EQ(cache.get_cell_index(r), c.pickedCell) << c.name;
		EXPECT_EQ(r->m_width * 100 + r->m_height, 202) << c.name;
	}
}

TEST(TextureCache, EvictsTheOldestFillNotTheLeastRecentlyDrawn)
{
	texture_cache cache(64, 32, 1, false); // 4 x 2 cells: two 2 x 2 regions
	const auto firstVersion = cache.get_version();
	texture_cache::region* a = cache.find_available_region(32, 32);
	// Filling makes the region a used one under its key; only then can it be found again or
	// evicted.
	cache.fill_region(keyOf('a'), a);
	texture_cache::region* b = cache.find_available_region(32, 32);
	cache.fill_region(keyOf('b'), b);
	EXPECT_EQ(cache.find_available_region(32, 32), nullptr);
	EXPECT_EQ(cache.get_version(), firstVersion); // filling hands nothing back

	EXPECT_EQ(cache.find_region(keyOf('a')), a); // a hit: its age stays
	texture_cache::region* evicted = cache.find_used_region(32, 32);
	EXPECT_EQ(evicted, a);
	EXPECT_EQ(cache.find_region(keyOf('a')), nullptr);
	EXPECT_EQ(cache.find_region(keyOf('b')), b);
	// Eviction changes the version, because a region remembered for the old key now belongs to
	// someone else.
	EXPECT_NE(cache.get_version(), firstVersion);

	// An evicted region larger than asked is split like a free one.
	cache.fill_region(keyOf('c'), evicted);
	// Refilling the first region made b the oldest fill. Cutting one cell out of its 2 x 2 leaves
	// a 1 x 1 piece to the right and a 2 x 1 piece below, the two free regions counted at the end.
	texture_cache::region* small = cache.find_used_region(16, 16);
	EXPECT_EQ(small, b);
	EXPECT_EQ(small->m_width * 100 + small->m_height, 101);
	EXPECT_EQ(cache.get_free_list().size(), 2u);
}

TEST(TextureCache, ARequestLargerThanTheTextureNeverFits)
{
	texture_cache cache(512, 512, 1, false);
	// 528 texels are 33 cells, one more than the texture has on a side.
	EXPECT_EQ(cache.find_available_region(528, 16), nullptr);
	EXPECT_EQ(cache.find_available_region(16, 528), nullptr);
	texture_cache::region* all = cache.find_available_region(512, 512);
	ASSERT_NE(all, nullptr);
	cache.fill_region(keyOf('x'), all);
	EXPECT_EQ(cache.find_used_region(528, 512), nullptr);
	// The failed search must not evict on the way: the one region is still in use.
	EXPECT_EQ(cache.get_used_count(), 1);
}

TEST(TextureCache, ResetLeavesOneFreeRegionAndClearsTheLockedTexels)
{
	// The handler has to exist before the cache, whose constructor asks it for the bitmap.
	LockableRenderHandler handler;
	texture_cache cache(40, 20, 1, false); // rounded to 48 x 32
	ASSERT_EQ(handler.Made.size(), 1u);
	LockableBitmap* bitmap = handler.Made[0].get_ptr();
	EXPECT_EQ(bitmap->Width * 100 + bitmap->Height, 4832);
	std::uint8_t* texels = cache.lock_texels();
	ASSERT_EQ(texels, bitmap->Bytes.data());
	EXPECT_EQ(bitmap->Bytes, std::vector<std::uint8_t>(48 * 32, 0)); // an empty cache starts clear
	cache.fill_region(keyOf('a'), cache.find_available_region(16, 16));
	// Dirties one texel through the locked pointer, so that the clearing by reset can be seen.
	texels[5] = 9;
	const auto version = cache.get_version();

	cache.reset();
	EXPECT_EQ(bitmap->Bytes, std::vector<std::uint8_t>(48 * 32, 0));
	EXPECT_EQ(cache.get_used_count(), 0);
	ASSERT_EQ(cache.get_free_list().size(), 1u);
	// The texture of 48 x 32 texels is a single free region of 3 x 2 cells again.
	EXPECT_EQ(cache.get_free_list()[0]->m_width * 100 + cache.get_free_list()[0]->m_height, 302);
	EXPECT_NE(cache.get_version(), version);

	cache.unlock();
	// The reset happened under the existing lock and took no second one.
	EXPECT_EQ(handler.Events, (std::vector<std::string>{"lock", "unlock"}));
}

} // namespace
