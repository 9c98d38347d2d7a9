#ifndef VECTA_RENDER_HANDLER_H
#define VECTA_RENDER_HANDLER_H

//! The renderer interface through which the player makes its bitmaps, and the process-wide
//! handler the Flash facade installs. The drawing calls join it with the renderer.

#include "vecta/bitmap_info.h"

namespace vecta
{

class image_rgb;
class image_rgba;
class membuf;

class render_handler
{
public:
	virtual ~render_handler() = default;
	//! Each answers a new bitmap (count 0: the caller takes the reference) made from the image.
	virtual bitmap_info* create_bitmap_info_rgb(image_rgb* image) = 0;
	virtual bitmap_info* create_bitmap_info_rgba(image_rgba* image) = 0;
	//! width × height 8-bit coverage values.
	virtual bitmap_info* create_bitmap_info_alpha(int width, int height, unsigned char* data) = 0;
	//! A bitmap over a texture file in data (the native image tag).
	virtual bitmap_info* create_bitmap_info_native(int width, int height, const membuf* data) = 0;
};

//! The installed handler; null until the facade installs one.
extern render_handler* s_render_handler;

} // namespace vecta

#endif
