#ifndef VECTA_RENDER_HANDLER_H
#define VECTA_RENDER_HANDLER_H

//! The renderer interface through which the player makes its bitmaps and draws its frames, and
//! the process-wide handler the Flash facade installs. The drawing calls have defaults that draw
//! nothing, so a handler that only makes bitmaps stays valid.

#include "vecta/bitmap_info.h"
#include "vecta/matrix.h"
#include "vecta/rect.h"
#include "vecta/rgba.h"

namespace vecta
{

class image_rgb;
class image_rgba;
class membuf;
class player_context;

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
	//! A bitmap showing an engine texture (the renderer takes its own reference).
	virtual bitmap_info* create_bitmap_info_texture(lumora::video::ITexture* texture) = 0;

	// One frame: begin_display, the draws, end_display.
	//! Starts a frame: clears to background and maps movie twips x0..x1, y0..y1 onto the viewport.
	virtual void begin_display(rgba background, int viewportX, int viewportY, int viewportWidth, int viewportHeight,
		float x0, float x1, float y0, float y1)
	{
		(void)background, (void)viewportX, (void)viewportY, (void)viewportWidth, (void)viewportHeight;
		(void)x0, (void)x1, (void)y0, (void)y1;
	}
	virtual void end_display() {}
	//! The blend mode of the following draws (0 normal).
	virtual void set_blend_mode(int mode) { (void)mode; }
	//! Whose glyph caches the text draws use; null after a frame.
	virtual void set_context(player_context* context) { (void)context; }
	//! 0 to 3: 0 and 2 upright, 1 and 3 turned a quarter.
	virtual int get_orientation() { return 0; }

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
