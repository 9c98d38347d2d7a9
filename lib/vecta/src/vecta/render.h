#ifndef VECTA_RENDER_H
#define VECTA_RENDER_H

//! The bitmap factory through which every image of a movie becomes a renderer bitmap. Each
//! answers a new bitmap_info whose count is still 0 (the caller takes the first reference);
//! without an installed render handler it is a bogus_bi that does nothing and has no size.

#include "vecta/bitmap_info.h"

namespace lumora
{
namespace video
{
class ITexture;
}
} // namespace lumora

namespace vecta
{

class image_rgb;
class image_rgba;
class membuf;

namespace render
{

//! The stand-in bitmap of a player without a renderer: every base behaviour.
class bogus_bi : public bitmap_info
{
};

bitmap_info* create_bitmap_info_rgb(image_rgb* image);
bitmap_info* create_bitmap_info_rgba(image_rgba* image);
bitmap_info* create_bitmap_info_alpha(int width, int height, unsigned char* data);
bitmap_info* create_bitmap_info_native(int width, int height, const membuf* data);
bitmap_info* create_bitmap_info_texture(lumora::video::ITexture* texture);
//! A 2 × 2 coverage bitmap, first texel opaque and the rest transparent.
bitmap_info* create_bitmap_info_empty();
//! The handler's screen orientation (0 to 3); 0 without a handler.
int get_orientation();

} // namespace render
} // namespace vecta

#endif
