#ifndef VECTA_DEFAULT_BITMAP_GLYPH_PROVIDER_H
#define VECTA_DEFAULT_BITMAP_GLYPH_PROVIDER_H

//! The bitmap-font provider of the player: ".fnt" files read by default_bitmap_font_entity.

#include "vecta/bitmap_glyph_provider.h"

namespace vecta
{

class default_bitmap_glyph_provider : public bitmap_glyph_provider
{
public:
	using bitmap_glyph_provider::bitmap_glyph_provider;

protected:
	bitmap_font_entity* get_font_entity_impl(const qs_string& path) override;
};

} // namespace vecta

#endif
