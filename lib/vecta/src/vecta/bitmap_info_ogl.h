#ifndef VECTA_BITMAP_INFO_OGL_H
#define VECTA_BITMAP_INFO_OGL_H

//! A movie bitmap drawn as one engine texture. The texture is made on first use (layout) from a
//! pending CPU image or an encoded image file in memory, so that reading a movie uploads nothing;
//! given textures (the game's) and render targets have theirs at once.

#include <memory>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "vecta/bitmap_info.h"
#include "vecta/membuf.h"

namespace lumora
{
namespace video
{
class CImage;
class IRenderTarget;
class IVideoDriver;
} // namespace video
} // namespace lumora

namespace vecta
{

class image_base;
class image_rgb;
class image_rgba;

class bitmap_info_ogl : public bitmap_info
{
public:
	//! Largest side accepted for a bitmap made from data.
	static constexpr int kMaxSide = 16384;

	// Each constructor leaves a bitmap of size 0 (and nothing pending) when its input is unusable.
	//! Empty: no texture until one is given.
	explicit bitmap_info_ogl(lumora::video::IVideoDriver* driver);
	//! width × height coverage bytes (null: blank) as an A8 image. A blank one is a canvas the CPU
	//! writes into (a glyph cache's): its texture keeps its client copy for lock.
	bitmap_info_ogl(lumora::video::IVideoDriver* driver, int width, int height, const unsigned char* data);
	//! Pixels stored as the bytes A, R, G, B (RGB pixels opaque).
	bitmap_info_ogl(lumora::video::IVideoDriver* driver, image_rgb* image);
	bitmap_info_ogl(lumora::video::IVideoDriver* driver, image_rgba* image);
	//! The given texture, not owned; size taken from it.
	bitmap_info_ogl(lumora::video::IVideoDriver* driver, lumora::video::ITexture* texture);
	//! An encoded image file, read by the engine's loaders at layout.
	bitmap_info_ogl(lumora::video::IVideoDriver* driver, int width, int height, const membuf* data);
	//! Render target: an R8G8B8A8 texture "vecta_target" of that size with a target on it.
	static bitmap_info_ogl* create_target(lumora::video::IVideoDriver* driver, int width, int height);
	~bitmap_info_ogl() override;

	void layout() override;
	void unlayout() override { release(); }
	std::uint8_t* lock() override;
	void unlock() override;
	void set_texture(lumora::video::ITexture* texture) override;
	int get_width() const override { return Width; }
	int get_height() const override { return Height; }
	void set_min_filter(filter_mode mode) override;
	void set_mag_filter(filter_mode mode) override;
	bool is_layout() const override { return Texture != nullptr; }
	int get_internal_width() const override;
	int get_internal_height() const override;

	lumora::video::ITexture* get_texture() const override { return Texture.get(); }
	lumora::video::IRenderTarget* get_render_target() const { return RenderTarget.get(); }
	bool owns_texture() const { return OwnsTexture; }
	//! Whether file data or an image waits for layout.
	bool has_pending_data() const { return PendingImage != nullptr || PendingFile != nullptr; }

private:
	//! Removes an owned texture from the texture manager and drops everything held.
	void release();
	void applyFilters();
	//! The image of the given format and size, or null (logged) when the size is unusable.
	bool makePendingImage(std::uint32_t format, int width, int height);
	//! The image's pixels as a pending A8R8G8B8 image.
	void storeArgb(image_base* image, int bytesPerPixel);

	bool OwnsTexture = false;
	bool Canvas = false;
	boost::intrusive_ptr<lumora::video::ITexture> Texture;
	boost::intrusive_ptr<lumora::video::IRenderTarget> RenderTarget;
	boost::intrusive_ptr<lumora::video::CImage> PendingImage;
	std::unique_ptr<membuf> PendingFile;
	int Width = 0;
	int Height = 0;
	lumora::video::IVideoDriver* Driver;
	filter_mode MinFilter = FILTER_LINEAR;
	filter_mode MagFilter = FILTER_LINEAR;
};

} // namespace vecta

#endif
