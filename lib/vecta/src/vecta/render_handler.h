#ifndef VECTA_RENDER_HANDLER_H
#define VECTA_RENDER_HANDLER_H

//! The renderer interface through which the player makes its bitmaps and draws its frames, and
//! the process-wide handler the Flash facade installs. The drawing calls have defaults that draw
//! nothing, so a handler that only makes bitmaps stays valid.

#include "vecta/bitmap_info.h"
#include "vecta/cxform.h"
#include "vecta/matrix.h"
#include "vecta/rect.h"
#include "vecta/rgba.h"

namespace vecta
{

class image_rgb;
class image_rgba;
class membuf;
class player_context;
class render_cache;

//! A screen orientation code from the host: 0 and 2 upright, 1 and 3 turned a quarter.
using orientation_mode = int;

class render_handler
{
public:
	//! How a bitmap fill samples outside its bitmap.
	enum bitmap_wrap_mode
	{
		WRAP_REPEAT = 0,
		WRAP_CLAMP = 1
	};

	virtual ~render_handler() = default;
	//! A bitmap without pixels that only a texture given later makes drawable; null by default.
	virtual bitmap_info* create_bitmap_info_empty() { return nullptr; }
	// Each answers a new bitmap (count 0: the caller takes the reference) made from the image.
	//! width × height 8-bit coverage values.
	virtual bitmap_info* create_bitmap_info_alpha(int width, int height, unsigned char* data) = 0;
	virtual bitmap_info* create_bitmap_info_rgb(image_rgb* image) = 0;
	virtual bitmap_info* create_bitmap_info_rgba(image_rgba* image) = 0;
	//! A bitmap showing an engine texture (the renderer takes its own reference).
	virtual bitmap_info* create_bitmap_info_texture(lumora::video::ITexture* texture) = 0;
	//! A bitmap over a texture file in data (the native image tag).
	virtual bitmap_info* create_bitmap_info_native(int width, int height, const membuf* data) = 0;
	//! A bitmap that can be drawn into (set_target); null by default.
	virtual bitmap_info* create_bitmap_info_target(int width, int height)
	{
		(void)width, (void)height;
		return nullptr;
	}
	//! The video decoder of the handler; none.
	virtual void* create_video_handler() { return nullptr; }

	// One frame: begin_display, the draws, end_display.
	//! Starts a frame: maps movie twips x0..x1, y0..y1 onto the viewport.
	virtual void begin_display(rgba background, int viewportX, int viewportY, int viewportWidth, int viewportHeight,
		float x0, float x1, float y0, float y1)
	{
		(void)background, (void)viewportX, (void)viewportY, (void)viewportWidth, (void)viewportHeight;
		(void)x0, (void)x1, (void)y0, (void)y1;
	}
	virtual void end_display() {}
	//! The blend mode of the following draws (0 normal).
	virtual void set_blend_mode(int mode) { (void)mode; }
	//! Draws into the bitmap's render target from now on; null goes back to the previous target.
	virtual void set_target(bitmap_info* target) { (void)target; }
	virtual void clear_frame_buffer() {}
	virtual void read_frame_buffer() {}
	virtual void set_wire_frame(bool on) { (void)on; }
	//! Buffer mode (1: keep vertices submitted this frame) and room for count vertices.
	virtual void set_buffer_capacity(int mode, int count) { (void)mode, (void)count; }
	//! Whose glyph caches the text draws use; null after a frame.
	virtual void set_context(player_context* context) { (void)context; }
	//! Starts (or with null stops) recording the bitmap quads drawn into the cache.
	virtual void set_render_cache(render_cache* cache) { (void)cache; }

	// Drawing; the defaults draw nothing, so a handler that only makes bitmaps stays valid.
	virtual void set_matrix(const matrix& m) { (void)m; }
	virtual void set_cxform(const cxform& cx) { (void)cx; }
	//! A triangle strip of count points (x, y floats) in twips, in fill side 0's style.
	virtual void draw_mesh_strip(const void* points, int count) { (void)points, (void)count; }
	virtual void draw_triangle_list(const void* points, int count, const unsigned short* indices, int indexCount)
	{
		(void)points, (void)count, (void)indices, (void)indexCount;
	}
	//! A line strip in the line style.
	virtual void draw_line_strip(const void* points, int count) { (void)points, (void)count; }
	//! Replays what the cache recorded.
	virtual void draw(render_cache* cache) { (void)cache; }
	virtual void fill_style_disable(int side) { (void)side; }
	virtual void fill_style_color(int side, const rgba& color) { (void)side, (void)color; }
	virtual void fill_style_bitmap(int side, bitmap_info* bi, const matrix& m, bitmap_wrap_mode wrap)
	{
		(void)side, (void)bi, (void)m, (void)wrap;
	}
	virtual void line_style_disable() {}
	virtual void line_style_color(rgba color) { (void)color; }
	//! Line width in twips.
	virtual void line_style_width(float width) { (void)width; }
	//! The bitmap over coords (twips) through m, sampled at uvCoords and tinted by color.
	virtual void draw_bitmap(const matrix& m, bitmap_info* bi, const rect& coords, const rect& uvCoords, rgba color)
	{
		(void)m;
		(void)bi;
		(void)coords;
		(void)uvCoords;
		(void)color;
	}
	virtual void set_antialiased(bool on) { (void)on; }
	//! What is drawn between begin and end becomes the mask of later draws until disable_mask.
	virtual void begin_submit_mask() {}
	virtual void end_submit_mask() {}
	virtual void disable_mask() {}
	//! Draws whatever is batched.
	virtual void flush() {}
	virtual void set_cursor(int cursor) { (void)cursor; }
	//! Whether a rectangle (twips) can show in the frame; true by default.
	virtual bool is_visible(const rect& bound)
	{
		(void)bound;
		return true;
	}
	virtual void open() {}
	//! Lets go of the engine state held for movies.
	virtual void reset() {}
	virtual void set_orientation(int orientation) { (void)orientation; }
	//! 0 to 3: 0 and 2 upright, 1 and 3 turned a quarter.
	virtual int get_orientation() { return 0; }
	//! Bracket the embedder's display callback of a character.
	virtual void begin_display_callback() {}
	virtual void end_display_callback() {}

	//! Bitmap quads snap to whole pixels (text fields set it per field).
	bool m_pixel_snapping = true;
};

//! The installed handler; null until the facade installs one.
extern render_handler* s_render_handler;

} // namespace vecta

#endif
