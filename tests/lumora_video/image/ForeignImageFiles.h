#ifndef KESTRANE_TESTS_LUMORA_VIDEO_FOREIGNIMAGEFILES_H
#define KESTRANE_TESTS_LUMORA_VIDEO_FOREIGNIMAGEFILES_H

#include <string>
#include <vector>

#include "fixtures/ImageFixtures.h"
#include "lumora/video/EPixelFormat.h"

//! Small BMP, TGA and DDS files laid out as other programs write them (info headers of 40, 64, 108
//! and 124 bytes, palettes of 2, 16 and 256 colours, RLE8 and RLE4, 32-bit with and without a
//! used fourth byte, TGA from each of the four origins raw and run-length, DDS with the mipmap
//! flag and a count of 0 or 1), each with the image it must decode to, worked out by hand. The
//! fuzz targets of the three loaders are seeded with the same files.
struct SForeignImageFile
{
	std::string Name; // its extension picks the loader and the fuzz target
	image_fixtures::Bytes File;
	lumora::video::E_PIXEL_FORMAT Format;
	std::uint32_t Width, Height, Levels;
	image_fixtures::Bytes Pixels; // level 0 in Format, top row first; for DDS the blocks as stored
};

std::vector<SForeignImageFile> foreignImageFiles();

#endif
