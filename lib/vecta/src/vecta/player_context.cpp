/*
 * Deletes the two providers through their complete types, which the header only declares forward.
 */
#include "vecta/player_context.h"

#include "vecta/bitmap_glyph_provider.h"
#include "vecta/glyph_provider.h"

namespace vecta
{

player_context::~player_context()
{
	delete m_glyph_provider;
	m_glyph_provider = nullptr;
	delete m_bitmap_glyph_provider;
	m_bitmap_glyph_provider = nullptr;
}

} // namespace vecta
