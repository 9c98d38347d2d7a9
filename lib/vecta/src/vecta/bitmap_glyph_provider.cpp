/*
 * Finds the bitmap font for a name and style, asking the host for a path only when the style key
 * is new. Fonts and the glyph cache they draw from both belong to the provider.
 */
#include "vecta/bitmap_glyph_provider.h"

#include <cstring>

#include "vecta/bitmap_glyph_texture_cache.h"
#include "vecta/font_file_path.h"

namespace vecta
{

bitmap_glyph_provider::bitmap_glyph_provider(bool loadInMemory, int cacheWidth, int cacheHeight)
	: m_load_in_memory(loadInMemory)
{
	if (cacheWidth >= 1 && cacheHeight >= 1)
		m_texture_cache = new bitmap_glyph_texture_cache(cacheWidth, cacheHeight);
}

bitmap_glyph_provider::~bitmap_glyph_provider()
{
	// Fonts reach the cache through their provider, so they are let go before it is deleted.
	m_fonts.clear();
	delete m_texture_cache;
}

bitmap_font_entity* bitmap_glyph_provider::get_font_entity(const qs_string& name, bool bold, bool italic)
{
	qs_stringi key;
	key = make_style_key(name, bold, italic);
	smart_ptr<bitmap_font_entity> known;
	if (m_fonts.get(key, &known))
		return known.get_ptr();
	char buffer[256];
	smart_ptr<bitmap_font_entity> font;
	if (getFontFilePath(name.c_str(), bold, italic, buffer, static_cast<int>(sizeof(buffer))) &&
		(std::strstr(buffer, ".fnt") || std::strstr(buffer, ".FNT")))
	{
		// Several names or styles can lead to one file; they share one font and so its measured
		// glyphs.
		for (auto it = m_fonts.begin(); it != m_fonts.end() && !font; ++it)
			if (it->second && it->second->get_path() == buffer)
				font = it->second;
		if (!font)
			font = get_font_entity_impl(qs_string(buffer));
	}
	// A null font is stored as well, so a failed name does not go back to the host.
	m_fonts.set(key, font);
	return font.get_ptr();
}

} // namespace vecta
