/*
 * Keeps glyph pixels of bitmap fonts in one shared texture and tells callers where each glyph
 * lies. A lookup that misses copies the glyph in; if that fails although the glyph could fit an
 * empty texture, everything cached is thrown away and the copy is tried once more. Regions handed
 * out earlier are therefore stale after a reset.
 */
#include "vecta/bitmap_glyph_texture_cache.h"

#include <cstring>

#include "vecta/bitmap_font_entity.h"
#include "vecta/render_handler.h"

namespace vecta
{

bitmap_glyph_texture_cache::bitmap_glyph_texture_cache(int width, int height) : texture_cache(width, height, 4, false)
{
}

bool bitmap_glyph_texture_cache::fitsTexture(unsigned short code, void* entity, int pixelSize)
{
	bitmap_glyph_metrics metrics;
	bitmap_font_entity* font = static_cast<bitmap_font_entity*>(entity);
	if (!font || !font->get_char_image(nullptr, code, pixelSize, &metrics))
		return false;
	// The size is computed as in add_glyph_region; if the two differed, a reset could be made for
	// a glyph that still finds no place.
	int w = metrics.m_width + 1;
	int h = metrics.m_height + 1;
	get_region_size_requirement(w, h);
	return w <= get_width() && h <= get_height();
}

bool bitmap_glyph_texture_cache::get_glyph_region(unsigned short code, void* entity, int pixelSize, rect& out)
{
	const key k(entity, code, pixelSize, 0);
	region* r = find_region(k);
	if (!r)
	{
		if (!add_glyph_region(code, entity, pixelSize) && fitsTexture(code, entity, pixelSize))
		{
			// Draws already queued still point at the old cells, so they must go out before those
			// cells are overwritten.
			if (s_render_handler)
				s_render_handler->flush();
			reset();
			add_glyph_region(code, entity, pixelSize);
		}
		r = find_region(k);
		if (!r)
			return false;
	}
	get_region_rect(r, out);
	return true;
}

bool bitmap_glyph_texture_cache::add_glyph_region(unsigned short code, void* entity, int pixelSize)
{
	bitmap_font_entity* font = static_cast<bitmap_font_entity*>(entity);
	if (!font)
		return false;
	lock_texels();
	bitmap_glyph_data data;
	if (!font->get_char_image(&data, code, pixelSize, nullptr) || !data.m_pixels)
		return false;
	// One spare column and row are cleared but not copied into, so filtering at the glyph's edge
	// does not pick up a neighbour.
	int w = data.m_width + 1;
	int h = data.m_height + 1;
	get_region_size_requirement(w, h);
	region* r = find_available_region(w, h);
	if (!r)
		return false;
	fill_region(key(entity, code, pixelSize, 0), r);
	int x0, y0, rw, rh;
	get_region_texels(r, &x0, &y0, &rw, &rh);
	clear_texels(x0, y0, w, h);
	if (!m_locked)
		return true;
	// Source rows step by their own pitch, target rows by the texture's width: in a texture 256
	// wide, x0 = 8 and row 2 start at byte (2 × 256 + 8) × 4 = 2080.
	for (int y = 0; y < data.m_height; ++y)
		std::memcpy(m_locked + (static_cast<std::size_t>(y0 + y) * get_width() + x0) * 4,
			data.m_pixels + static_cast<std::size_t>(y) * data.m_pitch, static_cast<std::size_t>(data.m_width) * 4);
	return true;
}

} // namespace vecta
