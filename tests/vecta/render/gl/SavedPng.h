#ifndef KESTRANE_TESTS_VECTA_RENDER_GL_SAVEDPNG_H
#define KESTRANE_TESTS_VECTA_RENDER_GL_SAVEDPNG_H

// Reading back the PNG a program saved: RGBA rows from the top.

#include <png.h>

#include <string>
#include <vector>

namespace render_gl_test
{

//! The PNG's RGBA rows from the top; empty when it cannot be read.
inline std::vector<std::uint8_t> readPng(const std::string& path, int& width, int& height)
{
	png_image image{};
	image.version = PNG_IMAGE_VERSION;
	std::vector<std::uint8_t> pixels;
	if (!png_image_begin_read_from_file(&image, path.c_str()))
		return pixels;
	image.format = PNG_FORMAT_RGBA;
	pixels.resize(PNG_IMAGE_SIZE(image));
	if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
		pixels.clear();
	width = static_cast<int>(image.width);
	height = static_cast<int>(image.height);
	return pixels;
}

} // namespace render_gl_test

#endif
