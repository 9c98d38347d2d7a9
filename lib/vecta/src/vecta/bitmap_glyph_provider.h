#ifndef VECTA_BITMAP_GLYPH_PROVIDER_H
#define VECTA_BITMAP_GLYPH_PROVIDER_H

//! Pre-rendered bitmap fonts: turns a font name and style into a bitmap font when the host's
//! font-path hook names a ".fnt" file (any other answer is remembered as no font), drawn from one
//! RGBA bitmap glyph cache or none. Subclasses say how a file becomes a font.

#include "vecta/bitmap_font_entity.h"
#include "vecta/hash.h"
#include "vecta/hash_functors.h"
#include "vecta/qs_string.h"
#include "vecta/smart_ptr.h"

namespace vecta
{

class bitmap_glyph_texture_cache;

class bitmap_glyph_provider
{
public:
	//! A bitmap glyph cache of that size when both are at least 1.
	bitmap_glyph_provider(bool loadInMemory, int cacheWidth, int cacheHeight);
	virtual ~bitmap_glyph_provider();
	bitmap_glyph_provider(const bitmap_glyph_provider&) = delete;
	bitmap_glyph_provider& operator=(const bitmap_glyph_provider&) = delete;

	//! The font of the style key (case-insensitive); null, remembered, when the host names no
	//! ".fnt" file for it.
	bitmap_font_entity* get_font_entity(const qs_string& name, bool bold, bool italic);
	bitmap_glyph_texture_cache* get_texture_cache() const { return m_texture_cache; }
	//! Forgets every font (ClearFonts).
	void clear_fonts() { m_fonts.clear(); }
	int get_font_count() const { return m_fonts.size(); }

	bool m_load_in_memory;

protected:
	//! A font for the file.
	virtual bitmap_font_entity* get_font_entity_impl(const qs_string& path) = 0;

private:
	hash<qs_stringi, smart_ptr<bitmap_font_entity>, stringi_hash_functor> m_fonts;
	bitmap_glyph_texture_cache* m_texture_cache = nullptr;
};

} // namespace vecta

#endif
