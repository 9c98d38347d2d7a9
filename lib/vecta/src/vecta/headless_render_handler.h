#ifndef VECTA_HEADLESS_RENDER_HANDLER_H
#define VECTA_HEADLESS_RENDER_HANDLER_H

//! Stands in for the engine's render handler until the renderer is built, for programs and tests
//! without one: its bitmaps keep the size they were made with (a texture's size for a texture),
//! nothing is drawn, and the orientation is 0 unless set. It installs itself as the player's
//! handler while it lives and puts the previous one back after.

#include "vecta/render_handler.h"

namespace vecta
{

class headless_render_handler : public render_handler
{
public:
	headless_render_handler();
	~headless_render_handler() override;
	headless_render_handler(const headless_render_handler&) = delete;
	headless_render_handler& operator=(const headless_render_handler&) = delete;

	bitmap_info* create_bitmap_info_rgb(image_rgb* image) override;
	bitmap_info* create_bitmap_info_rgba(image_rgba* image) override;
	bitmap_info* create_bitmap_info_alpha(int width, int height, unsigned char* data) override;
	bitmap_info* create_bitmap_info_native(int width, int height, const membuf* data) override;
	bitmap_info* create_bitmap_info_texture(lumora::video::ITexture* texture) override;
	int get_orientation() override { return Orientation; }
	void set_orientation(int orientation) override { Orientation = orientation; }

private:
	render_handler* Previous;
	int Orientation = 0;
};

} // namespace vecta

#endif
