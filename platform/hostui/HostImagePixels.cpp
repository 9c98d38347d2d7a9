/*
 * Builds, scales, encodes and decodes pictures that carry their pixels. The buffers share one
 * layout, tightly packed RGBA at four bytes a pixel, which is why the libpng calls pass a row
 * stride of 0. Scaling and decoding both finish in MakeHostPixelImage, which checks the buffer
 * against the size.
 */
#include "hostui/HostImagePixels.h"

#include "hostui/HostPngHeader.h"

#include <cstdio>
#include <cstring>

namespace host
{

HostImageRef MakeHostPixelImage(const std::string& name, int width, int height, std::vector<unsigned char> rgba)
{
	// A 2 x 3 picture needs exactly 24 bytes. The sides are widened before multiplying, so the
	// product is not computed in int.
	if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
		return nullptr;
	return std::make_shared<const SHostImage>(SHostImage{name, static_cast<double>(width), static_cast<double>(height), std::move(rgba)});
}

HostImageRef ScaleHostImage(const HostImageRef& image, int width, int height)
{
	if (!image || width <= 0 || height <= 0)
		return nullptr;
	const int sourceWidth = static_cast<int>(image->width);
	const int sourceHeight = static_cast<int>(image->height);
	if (image->rgba.empty() || sourceWidth <= 0 || sourceHeight <= 0)
		return MakeHostImage(image->name, width, height);
	std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
	for (int y = 0; y < height; ++y)
	{
		// Picks the source row under the centre of the target row, in whole numbers. Going from 4
		// rows to 2 reads rows 1 and 3; from 2 to 4 reads 0, 0, 1, 1. The result stays below
		// sourceHeight, so no clamp is needed; columns work the same way.
		const long long sy = (2LL * y + 1) * sourceHeight / (2LL * height);
		for (int x = 0; x < width; ++x)
		{
			const long long sx = (2LL * x + 1) * sourceWidth / (2LL * width);
			std::memcpy(&rgba[(static_cast<std::size_t>(y) * width + x) * 4], &image->rgba[(static_cast<std::size_t>(sy) * sourceWidth + sx) * 4], 4);
		}
	}
	return MakeHostPixelImage(image->name, width, height, std::move(rgba));
}

bool EncodeHostImagePng(const SHostImage& image, std::string& png)
{
	png.clear();
	if (image.rgba.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
	{
		std::fprintf(stderr, "[host] the picture \"%s\" has no pixels to encode\n", image.name.c_str());
		return false;
	}
	png_image out;
	// libpng expects the unused fields to be zero and the version to be set before the first call.
	std::memset(&out, 0, sizeof(out));
	out.version = PNG_IMAGE_VERSION;
	out.width = static_cast<png_uint_32>(image.width);
	out.height = static_cast<png_uint_32>(image.height);
	out.format = PNG_FORMAT_RGBA;
	png_alloc_size_t size = 0;
	// With a null buffer this call only works out the size; the second call writes the bytes.
	if (!png_image_write_to_memory(&out, nullptr, &size, 0, image.rgba.data(), 0, nullptr))
	{
		std::fprintf(stderr, "[host] the picture \"%s\" could not be encoded: %s\n", image.name.c_str(), out.message);
		png_image_free(&out);
		return false;
	}
	png.resize(size);
	const bool written = png_image_write_to_memory(&out, png.data(), &size, 0, image.rgba.data(), 0, nullptr) != 0;
	// Trims to the length really written, or leaves the output empty on failure.
	png.resize(written ? size : 0);
	png_image_free(&out);
	return written;
}

HostImageRef DecodeHostImagePixels(const std::string& name, const std::string& bytes)
{
	png_image image;
	if (!BeginHostPngRead(name, bytes, image))
		return nullptr;
	// The size comes from the file: a damaged or hostile header must not size the allocation.
	if (image.width > kMaxHostPictureSide || image.height > kMaxHostPictureSide)
	{
		std::fprintf(stderr, "[host] the picture \"%s\" is too large (%ux%u, at most %u a side)\n", name.c_str(),
			unsigned(image.width), unsigned(image.height), unsigned(kMaxHostPictureSide));
		png_image_free(&image);
		return nullptr;
	}
	// Must precede PNG_IMAGE_SIZE, which depends on the format. At the largest size allowed, 4096
	// x 4096, the buffer is 67,108,864 bytes.
	image.format = PNG_FORMAT_RGBA;
	std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
	if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
	{
		std::fprintf(stderr, "[host] the picture \"%s\" is damaged: %s\n", name.c_str(), image.message);
		png_image_free(&image);
		return nullptr;
	}
	// A finishing read that succeeds has already released the reader, so no png_image_free is
	// needed here.
	return MakeHostPixelImage(name, static_cast<int>(image.width), static_cast<int>(image.height), std::move(rgba));
}

} // namespace host
