/*
 * Tells whether cached render data still matches the glyph textures, by comparing each texture
 * cache's version with the one last seen. is_valid also records the new versions, so a change is
 * reported once and the caller must rebuild on that answer. clear drops the data but leaves the
 * versions alone.
 */
#include "vecta/render_cache.h"

#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/character.h"
#include "vecta/bitmap_glyph_provider.h"
#include "vecta/bitmap_glyph_texture_cache.h"
#include "vecta/glyph_provider.h"
#include "vecta/glyph_texture_cache.h"

namespace vecta
{

namespace
{
constexpr std::uint64_t kInvalidKey = ~std::uint64_t(0);

// Stores the cache's version; true when it differed.
bool noteVersion(const texture_cache* cache, std::uint64_t* seen)
{
	if (!cache)
	{
		// Without a cache, only the first check after invalidate reports a change; storing 0 makes
		// the next one pass.
		if (*seen != kInvalidKey)
			return false;
		*seen = 0;
		return true;
	}
	if (cache->get_version() == *seen)
		return false;
	*seen = cache->get_version();
	return true;
}
} // namespace

void render_cache::invalidate()
{
	m_glyph_version = kInvalidKey;
	m_bitmap_glyph_version = kInvalidKey;
}

bool render_cache::is_invalidated() const
{
	return m_glyph_version == kInvalidKey && m_bitmap_glyph_version == kInvalidKey;
}

void render_cache::clear()
{
	m_entries.clear();
	m_positions.clear();
	m_uvs.clear();
	m_indices.clear();
}

bool render_cache::is_valid(character* ch)
{
	player* owner = ch ? ch->get_player() : nullptr;
	player_context* context = owner ? owner->get_context() : nullptr;
	if (!context)
	{
		if (!is_invalidated())
			return true;
		// Leaves the invalidated state, so without a context the answer is false once and then
		// true.
		m_glyph_version = m_bitmap_glyph_version = 0;
		return false;
	}
	// The world transforms are brought up to date here once characters keep them.
	const texture_cache* glyphs = context->m_glyph_provider ? context->m_glyph_provider->get_texture_cache() : nullptr;
	const texture_cache* bitmapGlyphs =
		context->m_bitmap_glyph_provider ? context->m_bitmap_glyph_provider->get_texture_cache() : nullptr;
	bool changed = noteVersion(glyphs, &m_glyph_version);
	// The call stands left of || so that it always runs; skipped, the second version would stay
	// old and force another rebuild next time.
	changed = noteVersion(bitmapGlyphs, &m_bitmap_glyph_version) || changed;
	return !changed;
}

} // namespace vecta
