/*
 * Works out where a glyph's ink lies, as fractions of its padded cell, and keeps that with the
 * advance in m_glyphs. The first request for a code and size asks the subclass's overload for
 * metrics alone, and later ones are answered from the table. No pixels are copied here; the cache
 * does that when a region is asked for.
 */
#include "vecta/bitmap_font_entity.h"

#include "vecta/bitmap_glyph_provider.h"
#include "vecta/bitmap_glyph_texture_cache.h"
#include "vecta/log.h"

namespace vecta
{

bitmap_font_entity::bitmap_font_entity(bitmap_glyph_provider* provider, const qs_string& path)
	: m_provider(provider), m_path(path)
{
}

bitmap_font_entity::~bitmap_font_entity() = default;

bitmap_info* bitmap_font_entity::get_char_image(unsigned short code, int pixelSize, rect* bounds, float* advance)
{
	const std::uint64_t glyphKey = glyph_entity::make_key(code, pixelSize);
	bitmap_glyph_texture_cache* cache = m_provider ? m_provider->get_texture_cache() : nullptr;
	smart_ptr<glyph_entity> ge;
	if (!m_glyphs.get(glyphKey, &ge))
	{
		bitmap_glyph_metrics metrics;
		// A glyph without width or height stops here, which also keeps the divisions below from
		// dividing by zero.
		if (!get_char_image(nullptr, code, pixelSize, &metrics) || metrics.m_width <= 0 || metrics.m_height <= 0)
			return nullptr;
		if (!cache)
		{
			log_error("bitmap texture cache not initialized\n");
			return nullptr;
		}
		// The extra texel and the rounding must match the cell that add_glyph_region reserves, or
		// the fractions would not fit it.
		int w = metrics.m_width + 1;
		int h = metrics.m_height + 1;
		texture_cache::get_region_size_requirement(w, h);
		ge = new (swf::MEMHINT_NONE) glyph_entity();
		const float u = static_cast<float>(metrics.m_width) / w;
		const float v = static_cast<float>(metrics.m_height) / h;
		ge->m_bounds.m_x_max = u;
		ge->m_bounds.m_y_max = v;
		// This comes to m_left / w: an offset of 3 in a cell 16 wide gives 3/16.
		ge->m_bounds.m_x_min = u * metrics.m_left / metrics.m_width;
		ge->m_bounds.m_y_min = v * metrics.m_baseline / metrics.m_height;
		ge->m_advance = metrics.m_advance * 20.0f;
		m_glyphs.set(glyphKey, ge);
	}
	if (bounds)
		*bounds = ge->m_bounds;
	if (advance)
		*advance = ge->m_advance;
	return cache ? cache->get_bitmap() : nullptr;
}

} // namespace vecta
