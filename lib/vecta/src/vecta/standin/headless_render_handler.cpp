/*
 * Serves as a render handler without drawing: it installs itself as the global handler while it
 * lives, and the bitmaps it makes carry only a width and a height. Pixel data passed in is not
 * read.
 */
#include "vecta/headless_render_handler.h"

#include "lumora/video/ITexture.h"
#include "vecta/image.h"

namespace vecta
{

namespace
{
class sized_bitmap : public bitmap_info
{
public:
	// Negative sizes become 0, so -5 by 10 gives 0 by 10.
	sized_bitmap(int width, int height) : Width(width > 0 ? width : 0), Height(height > 0 ? height : 0) {}
	int get_width() const override { return Width; }
	int get_height() const override { return Height; }

private:
	int Width;
	int Height;
};

bitmap_info* sized(int width, int height)
{
	return new (swf::MEMHINT_NONE) sized_bitmap(width, height);
}
} // namespace

headless_render_handler::headless_render_handler() : Previous(s_render_handler)
{
	s_render_handler = this;
}

headless_render_handler::~headless_render_handler()
{
	// Restores the earlier handler only while this one is current; a handler installed later stays
	// in place.
	if (s_render_handler == this)
		s_render_handler = Previous;
}

bitmap_info* headless_render_handler::create_bitmap_info_rgb(image_rgb* image)
{
	// A missing image still yields a bitmap object, of size 0 by 0, rather than null.
	return image ? sized(image->m_width, image->m_height) : sized(0, 0);
}

bitmap_info* headless_render_handler::create_bitmap_info_rgba(image_rgba* image)
{
	return image ? sized(image->m_width, image->m_height) : sized(0, 0);
}

bitmap_info* headless_render_handler::create_bitmap_info_alpha(int width, int height, unsigned char* data)
{
	(void)data;
	return sized(width, height);
}

bitmap_info* headless_render_handler::create_bitmap_info_native(int width, int height, const membuf* data)
{
	(void)data;
	return sized(width, height);
}

bitmap_info* headless_render_handler::create_bitmap_info_texture(lumora::video::ITexture* texture)
{
	if (!texture)
		return sized(0, 0);
	return sized(static_cast<int>(texture->getWidth()), static_cast<int>(texture->getHeight()));
}

} // namespace vecta
