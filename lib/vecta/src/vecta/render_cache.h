#ifndef VECTA_RENDER_CACHE_H
#define VECTA_RENDER_CACHE_H

//! The renderer's record of a text field's draw calls. It may be replayed only while the glyph
//! texture caches it drew from are unchanged: it remembers the 64-bit versions of the context's
//! glyph cache and bitmap-glyph cache as last seen, its four 32-bit key words, all -1 once the
//! owner invalidates it. Each recorded bitmap quad is an entry over four positions (three floats
//! each), four texture coordinates (two floats) and six indices.

#include <cstdint>

#include "vecta/array.h"

namespace vecta
{

class bitmap_info;
class character;

class render_cache
{
public:
	//! Whether the record may be replayed for ch; a changed cache version is stored at once,
	//! so the next call with unchanged caches answers true again.
	//! An invalidated record answers false once, whatever the caches, and then holds their
	//! versions (0 for a missing cache).
	bool is_valid(character* ch);
	//! The key words all -1: the owner's text, format or transforms changed.
	void invalidate();
	bool is_invalidated() const;

	struct entry
	{
		bitmap_info* m_bitmap; // not held: the text field's glyph pages outlive its record
		std::uint32_t m_color;  // red in the low byte, alpha in the high one
		int m_first_position;
		int m_vertex_count;
		int m_first_index;
		int m_index_count;
	};

	//! Empties the recorded quads (the versions stay).
	void clear();

	std::uint64_t m_glyph_version = 0;
	std::uint64_t m_bitmap_glyph_version = 0;
	array<entry> m_entries;
	array<float> m_positions;
	array<float> m_uvs;
	array<std::uint16_t> m_indices;
};

} // namespace vecta

#endif
