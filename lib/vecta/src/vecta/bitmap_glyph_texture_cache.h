#ifndef VECTA_BITMAP_GLYPH_TEXTURE_CACHE_H
#define VECTA_BITMAP_GLYPH_TEXTURE_CACHE_H

//! The bitmap-font provider's RGBA texture of glyph cells, keyed by font, code and pixel size.
//! Free regions only: when none fits, the handler is flushed and the cache reset.

#include "vecta/rect.h"
#include "vecta/texture_cache.h"

namespace vecta
{

class bitmap_glyph_texture_cache : public texture_cache
{
public:
	bitmap_glyph_texture_cache(int width, int height);

	//! The glyph's region in texels, copying it in first when missing; false when it cannot be had.
	bool get_glyph_region(unsigned short code, void* entity, int pixelSize, rect& region);
	//! Copies the glyph's pixels into a free region; false when none fits or the font has no glyph.
	bool add_glyph_region(unsigned short code, void* entity, int pixelSize);

private:
	// Whether the glyph exists and could fit the empty texture: else a reset would not help.
	bool fitsTexture(unsigned short code, void* entity, int pixelSize);
};

} // namespace vecta

#endif
