/*
 * Allocates and frees the pixel memory of the images and computes addresses in it. The constructor
 * sets size and pitch only once the memory is there, so a failed image stays 0 by 0 and
 * set_pixel's bounds check turns away every write to it.
 */
#include "vecta/image.h"

#include <cstdint>
#include <new>

#include "lumora/os/Printer.h"
#include "vecta/vecta_memory.h"

namespace vecta
{

image_base::image_base(id_image type, int width, int height, int bytesPerPixel, bool alignRows)
	: m_type(type), m_data(nullptr), m_width(0), m_height(0), m_pitch(0)
{
	if (width <= 0 || height <= 0)
		return;
	std::int64_t pitch = static_cast<std::int64_t>(width) * bytesPerPixel;
	// Rounds up to the next multiple of 4: five RGB pixels take 15 bytes, and (15 + 3) with the
	// low two bits cleared is 16.
	if (alignRows)
		pitch = (pitch + 3) & ~std::int64_t(3);
	const std::int64_t bytes = pitch * height;
	if (bytes > kMaxBytes)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "image: %d x %d pixels is too large", width, height);
		return;
	}
	m_data = static_cast<std::uint8_t*>(malloc_internal(static_cast<std::size_t>(bytes)));
	if (!m_data)
		return;
	m_width = width;
	m_height = height;
	m_pitch = static_cast<int>(pitch);
}

image_base::~image_base()
{
	free_internal(m_data);
}

void image_rgba::set_pixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
	if (x < 0 || y < 0 || x >= m_width || y >= m_height)
		return;
	std::uint8_t* p = m_data + y * m_pitch + x * 4;
	p[0] = r;
	p[1] = g;
	p[2] = b;
	p[3] = a;
}

image_rgb* create_rgb(int width, int height)
{
	return new (swf::MEMHINT_NONE) image_rgb(width, height);
}

image_rgba* create_rgba(int width, int height)
{
	return new (swf::MEMHINT_NONE) image_rgba(width, height);
}

image_alpha* create_alpha(int width, int height)
{
	return new (swf::MEMHINT_NONE) image_alpha(width, height);
}

// y must lie in 0 to m_height - 1 and the image must have data.
std::uint8_t* scanline(image_base* image, int y)
{
	return image->m_data + static_cast<std::ptrdiff_t>(y) * image->m_pitch;
}

} // namespace vecta
