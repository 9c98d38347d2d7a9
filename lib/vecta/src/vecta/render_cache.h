#ifndef VECTA_RENDER_CACHE_H
#define VECTA_RENDER_CACHE_H

//! The renderer's record of a text field's draw calls. It may be replayed only while the glyph
//! texture caches it drew from are unchanged: it remembers the 64-bit versions of the context's
//! glyph cache and bitmap-glyph cache as last seen.

#include <cstdint>

namespace vecta
{

class character;

class render_cache
{
public:
	//! Whether the record may be replayed for ch; a changed cache version is stored at once,
	//! so the next call with unchanged caches answers true again.
	bool is_valid(character* ch);

	std::uint64_t m_glyph_version = 0;
	std::uint64_t m_bitmap_glyph_version = 0;
};

} // namespace vecta

#endif
