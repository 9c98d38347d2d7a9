/*
 * Keeps the books of a glyph texture: regions live in m_regions with one entry per cell, and both
 * the free list and the used table hold pointers into that vector. A subclass asks
 * find_available_region for space, falls back on find_used_region, writes texels between
 * lock_texels and unlock, and files the region with fill_region so that find_region can answer it
 * later. The vector is given its size in reset and must not be resized elsewhere, or those
 * pointers would dangle. Callers compare m_version to learn that glyph positions they kept may be
 * stale.
 */
#include "vecta/texture_cache.h"

#include <cstring>

#include "vecta/bitmap_glyph_provider.h"
#include "vecta/bitmap_glyph_texture_cache.h"
#include "vecta/bitmap_info.h"
#include "vecta/glyph_provider.h"
#include "vecta/glyph_texture_cache.h"
#include "vecta/image.h"
#include "vecta/player_context.h"
#include "vecta/render_handler.h"

namespace vecta
{

// The code takes the low 16 bits and the size the bits above: code 0x41 at size 12 gives 0xC0041.
// Going through uint32_t keeps a negative size from spreading its sign into the upper half.
texture_cache::key::key(const void* entity, unsigned short code, int pixelSize, std::uint32_t filterBits)
	: m_entity(reinterpret_cast<std::uintptr_t>(entity)),
	  m_code_size(code | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pixelSize)) << 16)),
	  m_filter(filterBits)
{
}

texture_cache::texture_cache(int width, int height, int bytesPerTexel, bool renderTarget)
	: m_width(width), m_height(height), m_bytes_per_texel(bytesPerTexel == 1 ? 1 : 4)
{
	// Rounded before the bitmap is made, so the texture and the cell grid cover exactly the same
	// texels.
	get_region_size_requirement(m_width, m_height);
	if (render_handler* handler = s_render_handler)
	{
		if (m_bytes_per_texel == 1)
			m_bitmap = handler->create_bitmap_info_alpha(m_width, m_height, nullptr);
		else if (renderTarget)
			m_bitmap = handler->create_bitmap_info_target(m_width, m_height);
		else if (image_rgba* image = create_rgba(m_width, m_height))
		{
			std::memset(image->m_data, 0, static_cast<std::size_t>(image->m_pitch) * image->m_height);
			m_bitmap = handler->create_bitmap_info_rgba(image);
			delete image;
		}
	}
	// Moves the counter to 1, so the first filled region is stamped 1 and 0 remains the mark of a
	// part that was never filled.
	reset();
	m_version = 0; // nothing was handed out yet
}

texture_cache::~texture_cache()
{
	unlock();
}

void texture_cache::get_region_size_requirement(int& width, int& height)
{
	// 0 and 16 give 16, 17 gives 32.
	auto round = [](int v) { return v <= kCellSize ? kCellSize : (v + kCellSize - 1) / kCellSize * kCellSize; };
	width = round(width);
	height = round(height);
}

texture_cache::region* texture_cache::find_available_region(int width, int height)
{
	// The division drops a remainder, so sizes must be rounded by get_region_size_requirement
	// first; a width of 24 would count as one cell.
	const int a = width / kCellSize;
	const int b = height / kCellSize;
	int pick = -1;
	for (int i = 0; i < static_cast<int>(m_free_list.size()); ++i)
	{
		const region* r = m_free_list[i];
		if (!fits(r, a, b))
			continue;
		const region* best = pick < 0 ? nullptr : m_free_list[pick];
		if (!best || r->m_width < best->m_width || r->m_height < best->m_height)
			pick = i;
	}
	if (pick < 0)
		return nullptr;
	region* r = m_free_list[pick];
	m_free_list.erase(m_free_list.begin() + pick);
	if (r->m_width > a || r->m_height > b)
		subdivide_region(r, a, b);
	return r;
}

texture_cache::region* texture_cache::find_used_region(int width, int height)
{
	const int a = width / kCellSize;
	const int b = height / kCellSize;
	hash<key, region*>::iterator pick = m_used.end();
	for (hash<key, region*>::iterator it = m_used.begin(); it != m_used.end(); ++it)
	{
		// The stamp is set by fill_region and not renewed by find_region, so age counts from the
		// filling and not from the last use.
		if (fits(it->second, a, b) && (pick == m_used.end() || it->second->m_timestamp < pick->second->m_timestamp))
			pick = it;
	}
	if (pick == m_used.end())
		return nullptr;
	region* r = pick->second;
	m_used.erase(pick);
	++m_version; // a glyph handed out before is gone
	if (r->m_width > a || r->m_height > b)
		subdivide_region(r, a, b);
	return r;
}

// Cutting a 4 x 3 region at cell k to 2 x 1 frees a 2 x 1 part at k + 2 and a 4 x 2 part one row
// down, at k + columns(). The region itself is trimmed last because both parts are computed from
// its old size.
void texture_cache::subdivide_region(region* r, int widthCells, int heightCells)
{
	const int k = get_cell_index(r);
	if (r->m_width > widthCells)
	{
		region* right = &m_regions[static_cast<std::size_t>(k + widthCells)];
		right->m_timestamp = 0;
		right->m_width = r->m_width - widthCells;
		right->m_height = heightCells < r->m_height ? heightCells : r->m_height;
		m_free_list.push_back(right);
	}
	if (r->m_height > heightCells)
	{
		region* below = &m_regions[static_cast<std::size_t>(k + heightCells * columns())];
		below->m_timestamp = 0;
		below->m_width = r->m_width;
		below->m_height = r->m_height - heightCells;
		m_free_list.push_back(below);
	}
	if (r->m_width > widthCells)
		r->m_width = widthCells;
	if (r->m_height > heightCells)
		r->m_height = heightCells;
}

void texture_cache::reset()
{
	m_used.clear();
	m_free_list.clear();
	++m_counter;
	++m_version;
	if (m_locked)
		std::memset(m_locked, 0, static_cast<std::size_t>(m_width) * m_height * m_bytes_per_texel);
	// Wipes every entry, so region pointers obtained before a reset must not be used again.
	m_regions.assign(static_cast<std::size_t>(columns()) * (m_height / kCellSize), region());
	m_regions[0].m_width = columns();
	m_regions[0].m_height = m_height / kCellSize;
	m_free_list.push_back(&m_regions[0]);
}

void texture_cache::unlock_all(player_context* context)
{
	if (!context)
		return;
	if (context->m_glyph_provider)
		if (texture_cache* cache = context->m_glyph_provider->get_texture_cache())
			cache->unlock();
	if (context->m_bitmap_glyph_provider)
		if (texture_cache* cache = context->m_bitmap_glyph_provider->get_texture_cache())
			cache->unlock();
}

void texture_cache::fill_region(const key& k, region* r)
{
	r->m_timestamp = m_counter++;
	m_used.set(k, r);
}

texture_cache::region* texture_cache::find_region(const key& k) const
{
	region* r = nullptr;
	return m_used.get(k, &r) ? r : nullptr;
}

void texture_cache::get_region_texels(const region* r, int* x, int* y, int* width, int* height) const
{
	// With 16 columns, index 35 is column 3 of row 2, so the region starts at texel (48, 32).
	const int k = get_cell_index(r);
	*x = (k % columns()) * kCellSize;
	*y = (k / columns()) * kCellSize;
	*width = r->m_width * kCellSize;
	*height = r->m_height * kCellSize;
}

void texture_cache::get_region_rect(const region* r, rect& out) const
{
	int x, y, w, h;
	get_region_texels(r, &x, &y, &w, &h);
	out.m_x_min = static_cast<float>(x);
	out.m_x_max = static_cast<float>(x + w);
	out.m_y_min = static_cast<float>(y);
	out.m_y_max = static_cast<float>(y + h);
}

std::uint8_t* texture_cache::lock_texels()
{
	if (!m_locked && m_bitmap)
	{
		// The engine makes a bitmap's texture on its first use; the cache writes into it before that.
		if (!m_bitmap->is_layout())
			m_bitmap->layout();
		m_locked = m_bitmap->lock();
		// A reset of an unlocked texture could not clear its texels; this makes up for it at the
		// next lock.
		if (m_locked && m_used.is_empty())
			std::memset(m_locked, 0, static_cast<std::size_t>(m_width) * m_height * m_bytes_per_texel);
	}
	return m_locked;
}

void texture_cache::unlock()
{
	if (!m_locked)
		return;
	// m_locked is only ever set from m_bitmap, so the bitmap exists here.
	m_locked = nullptr;
	m_bitmap->unlock();
}

void texture_cache::clear_texels(int x, int y, int width, int height)
{
	if (!m_locked)
		return;
	// In a 256-wide texture, 16 texels from x = 250 are cut to 6, which keeps the clearing out of
	// the next row.
	const int x1 = x + width > m_width ? m_width : x + width;
	const int y1 = y + height > m_height ? m_height : y + height;
	for (int row = y; row < y1; ++row)
		std::memset(m_locked + (static_cast<std::size_t>(row) * m_width + x) * m_bytes_per_texel, 0,
			static_cast<std::size_t>(x1 - x) * m_bytes_per_texel);
}

} // namespace vecta
