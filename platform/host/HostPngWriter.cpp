/*
 * Writes a picture to disk through libpng. WritePng checks the arguments, owns the file handle and
 * reports failures, while WriteRows does the encoding and only answers whether it worked.
 */
#include "host/HostPngWriter.h"

#include <png.h>
#include <csetjmp>
#include <cstdio>

namespace host
{
namespace
{

// libpng reports errors through longjmp; everything it touches is plain data, so nothing leaks
// past the jump but the file, which the caller closes.
bool WriteRows(std::FILE* file, int width, int height, const uint8_t* rgba)
{
	png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
	if (!png)
		return false;
	png_infop info = png_create_info_struct(png);
	if (!info)
	{
		png_destroy_write_struct(&png, nullptr);
		return false;
	}
	// Any later libpng error returns here with a nonzero value. Both pointers are set before
	// setjmp and not changed until the clean-up, so they still hold good values after the jump.
	if (setjmp(png_jmpbuf(png)))
	{
		png_destroy_write_struct(&png, &info);
		return false;
	}
	png_init_io(png, file);
	png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
				 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
	png_write_info(png, info);
	// The offset is computed in size_t because it can outgrow int: 30000 x 20000 x 4 is 2.4
	// billion bytes.
	for (int y = 0; y < height; ++y)
		png_write_row(png, const_cast<png_bytep>(rgba + size_t(y) * size_t(width) * 4));
	png_write_end(png, nullptr);
	png_destroy_write_struct(&png, &info);
	return true;
}

} // namespace

bool WritePng(const char* path, int width, int height, const uint8_t* rgba)
{
	if (!path || !rgba || width < 1 || height < 1)
	{
		std::fprintf(stderr, "host: refused to write a %d x %d PNG to %s\n", width, height, path ? path : "(null)");
		return false;
	}
	std::FILE* file = std::fopen(path, "wb");
	if (!file)
	{
		std::fprintf(stderr, "host: cannot create %s\n", path);
		return false;
	}
	bool ok = WriteRows(file, width, height, rgba);
	// fclose comes first in the expression so that the file is closed even after a failed encode.
	// Its result counts because buffered data may only reach the disk here.
	ok = std::fclose(file) == 0 && ok;
	if (!ok)
		std::fprintf(stderr, "host: failed to write %s\n", path);
	return ok;
}

} // namespace host
