#ifndef VECTA_IMAGE_H
#define VECTA_IMAGE_H

//! The CPU images into which the player decodes bitmaps before they become textures. Pixels are
//! stored row after row, top row first, at the image's pitch. An image whose pixels cannot be
//! had (a size of 0, negative or too large) has no data and a size of 0 by 0.

#include <cstdint>

namespace vecta
{

class image_base
{
public:
	//! The most pixel bytes an image may have; bitmap sizes come from movie data, and a larger
	//! picture is refused rather than wrapped.
	static constexpr std::int64_t kMaxBytes = 256ll * 1024 * 1024;

	enum id_image
	{
		NONE = 0,
		RGB = 1,
		RGBA = 2,
		ALPHA = 3
	};

	//! Frees the pixel data.
	virtual ~image_base();

	image_base(const image_base&) = delete;
	image_base& operator=(const image_base&) = delete;

	id_image m_type;
	std::uint8_t* m_data;
	int m_width;
	int m_height;
	int m_pitch; //!< bytes from one row to the next

protected:
	//! Allocates pitch × height bytes (not cleared).
	image_base(id_image type, int width, int height, int bytesPerPixel, bool alignRows);
};

//! 3 bytes a pixel (red, green, blue), rows padded to a multiple of 4 bytes.
class image_rgb : public image_base
{
public:
	image_rgb(int width, int height) : image_base(RGB, width, height, 3, true) {}
};

//! 4 bytes a pixel (red, green, blue, alpha), pitch exactly width × 4.
class image_rgba : public image_base
{
public:
	image_rgba(int width, int height) : image_base(RGBA, width, height, 4, false) {}
	//! Writes the four bytes of pixel (x, y); nothing outside the image.
	void set_pixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
};

//! 1 byte a pixel (coverage).
class image_alpha : public image_base
{
public:
	image_alpha(int width, int height) : image_base(ALPHA, width, height, 1, false) {}
};

//! New images; the caller deletes them.
image_rgb* create_rgb(int width, int height);
image_rgba* create_rgba(int width, int height);
image_alpha* create_alpha(int width, int height);

//! The address of row y: data + y × pitch.
std::uint8_t* scanline(image_base* image, int y);

} // namespace vecta

#endif
