#ifndef VECTA_RENDER_HANDLER_H
#define VECTA_RENDER_HANDLER_H

//! The renderer interface through which the player makes its bitmaps, and the process-wide
//! handler the Flash facade installs. The drawing calls join it with the renderer.

#include "vecta/bitmap_info.h"
#include "vecta/matrix.h"
#include "vecta/rect.h"
#include "vecta/rgba.h"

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

	// Drawing; the defaults draw nothing, so a handler that only makes bitmaps stays valid.
	//! The bitmap over coords (twips) through m, sampled at uvCoords and tinted by color.
	virtual void draw_bitmap(const matrix& m, bitmap_info* bi, const rect& coords, const rect& uvCoords, rgba color)
	{
		(void)m;
		(void)bi;
		(void)coords;
		(void)uvCoords;
		(void)color;
	}
	//! What is drawn between begin and end becomes the mask of later draws until disable_mask.
	virtual void begin_submit_mask() {}
	virtual void end_submit_mask() {}
	virtual void disable_mask() {}
	//! Bracket the embedder's display callback of a character.
	virtual void begin_display_callback() {}
	virtual void end_display_callback() {}
};

//! The installed handler; null until the facade installs one.
extern render_handler* s_render_handler;

} // namespace vecta

#endif
