#include "vecta/render.h"

#include "vecta/render_handler.h"

namespace vecta
{

render_handler* s_render_handler = nullptr;

namespace render
{

namespace
{
bitmap_info* bogus()
{
	// A new object per request, because each caller counts references on its own bitmap.
	return new (swf::MEMHINT_NONE) bogus_bi();
}
} // namespace

bitmap_info* create_bitmap_info_rgb(image_rgb* image)
{
	return s_render_handler ? s_render_handler->create_bitmap_info_rgb(image) : bogus();
}

bitmap_info* create_bitmap_info_rgba(image_rgba* image)
{
	return s_render_handler ? s_render_handler->create_bitmap_info_rgba(image) : bogus();
}

bitmap_info* create_bitmap_info_alpha(int width, int height, unsigned char* data)
{
	return s_render_handler ? s_render_handler->create_bitmap_info_alpha(width, height, data) : bogus();
}

bitmap_info* create_bitmap_info_native(int width, int height, const membuf* data)
{
	return s_render_handler ? s_render_handler->create_bitmap_info_native(width, height, data) : bogus();
}

bitmap_info* create_bitmap_info_texture(lumora::video::ITexture* texture)
{
	return s_render_handler ? s_render_handler->create_bitmap_info_texture(texture) : bogus();
}

int get_orientation()
{
	return s_render_handler ? s_render_handler->get_orientation() : 0;
}

bitmap_info* create_bitmap_info_empty()
{
	if (!s_render_handler)
		return bogus();
	// One byte per texel, 2 * 2 in all. The array lives only until this function returns, so the
	// handler must not keep the pointer.
	unsigned char texels[4] = {255, 0, 0, 0};
	return s_render_handler->create_bitmap_info_alpha(2, 2, texels);
}

} // namespace render
} // namespace vecta
