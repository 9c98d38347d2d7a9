#ifndef VECTA_TEXTURE_CACHE_H
#define VECTA_TEXTURE_CACHE_H

//! Packs glyph images into one texture on a grid of 16 x 16-texel cells: free regions are handed
//! out by a guillotine split (never merged), the oldest filled region is evicted when no free one
//! fits, and reset forgets everything. Subclasses decide what goes into a region; this class only
//! manages space, the texture and its lock.

#include <cstdint>
#include <vector>

#include "vecta/hash.h"
#include "vecta/rect.h"
#include "vecta/smart_ptr.h"

namespace vecta
{

class bitmap_info;
class player_context;

class texture_cache
{
public:
	static constexpr int kCellSize = 16;

	//! A rectangle of cells, identified by the entry of its top-left cell.
	struct region
	{
		std::uint64_t m_timestamp = 0; //!< the counter when last filled; 0 for a fresh free part
		std::int32_t m_width = 0;      //!< in cells
		std::int32_t m_height = 0;     //!< in cells
	};

	//! What a region holds: the entity, code and whole pixel size, and the filter bits. Compared
	//! and hashed as raw bytes (no padding).
	struct key
	{
		std::uint64_t m_entity = 0;
		std::uint64_t m_code_size = 0; //!< code | pixel size << 16
		std::uint64_t m_filter = 0;
		key() = default;
		key(const void* entity, unsigned short code, int pixelSize, std::uint32_t filterBits);
		bool operator==(const key& other) const
		{
			return m_entity == other.m_entity && m_code_size == other.m_code_size && m_filter == other.m_filter;
		}
	};

	//! Width and height are rounded up to multiples of 16 (at least 16). One byte per texel makes
	//! an alpha texture; otherwise a render target or a cleared RGBA texture. Without a render
	//! handler the cache keeps its books but has no texels.
	texture_cache(int width, int height, int bytesPerTexel, bool renderTarget);
	//! Unlocks and releases the texture.
	virtual ~texture_cache();
	texture_cache(const texture_cache&) = delete;
	texture_cache& operator=(const texture_cache&) = delete;

	//! Rounds both up to multiples of 16, at least 16.
	static void get_region_size_requirement(int& width, int& height);
	//! The narrowest, then lowest, free region that fits w x h texels (multiples of 16), split to
	//! size and taken off the free list; null when none fits.
	region* find_available_region(int width, int height);
	//! Evicts the oldest filled region that fits (its key is forgotten), split to size; null when
	//! none fits.
	region* find_used_region(int width, int height);
	//! Cuts a w x h-cell region down to a x b, pushing the part to the right (a x ... as tall as
	//! the allocation) and the part below (as wide as the whole region) on the free list.
	void subdivide_region(region* r, int widthCells, int heightCells);
	//! Forgets every region: one free region over the whole texture; clears locked texels.
	void reset();

	//! Unlocks (uploads) the glyph caches of both providers of the context when locked.
	static void unlock_all(player_context* context);

	//! Gives the region the next age stamp and files it under k.
	void fill_region(const key& k, region* r);
	//! The region filed under k, or null.
	region* find_region(const key& k) const;
	//! The region's rectangle in texels: x0, y0, width, height.
	void get_region_texels(const region* r, int* x, int* y, int* width, int* height) const;
	//! The same as a rectangle: x from x min to x max, y from y min to y max.
	void get_region_rect(const region* r, rect& out) const;
	//! Index of the region's top-left cell.
	int get_cell_index(const region* r) const { return static_cast<int>(r - m_regions.data()); }

	//! Locks the texture for writing when it is not (clearing it when no region is used); the
	//! texels, or null when the texture has none.
	std::uint8_t* lock_texels();
	//! Uploads the texels when locked.
	void unlock();
	bool is_locked() const { return m_locked != nullptr; }
	//! Clears w x h texels at (x, y) when locked (clipped to the texture).
	void clear_texels(int x, int y, int width, int height);

	//! Changes whenever glyphs already handed out may be gone (a reset or an eviction).
	std::uint64_t get_version() const { return m_version; }
	bitmap_info* get_bitmap() const { return m_bitmap.get_ptr(); }
	int get_width() const { return m_width; }
	int get_height() const { return m_height; }
	int get_bytes_per_texel() const { return m_bytes_per_texel; }
	const std::vector<region*>& get_free_list() const { return m_free_list; }
	int get_used_count() const { return m_used.size(); }
	std::uint64_t get_counter() const { return m_counter; }

protected:
	std::uint64_t m_counter = 0;
	std::uint64_t m_version = 0;
	std::vector<region> m_regions;
	std::vector<region*> m_free_list;
	hash<key, region*> m_used;
	smart_ptr<bitmap_info> m_bitmap;
	int m_width = 16;
	int m_height = 16;
	int m_bytes_per_texel = 1;
	std::uint8_t* m_locked = nullptr;

private:
	int columns() const { return m_width / kCellSize; }
	bool fits(const region* r, int a, int b) const { return r->m_width >= a && r->m_height >= b; }
};

} // namespace vecta

#endif
