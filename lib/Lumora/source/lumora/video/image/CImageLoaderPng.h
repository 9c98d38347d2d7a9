#ifndef LUMORA_VIDEO_CIMAGELOADERPNG_H
#define LUMORA_VIDEO_CIMAGELOADERPNG_H

#include "lumora/video/image/IImageLoader.h"

namespace lumora
{
namespace video
{

//! PNG files through libpng, decoded to R8G8B8, or R8G8B8A8 when the image has alpha or a tRNS chunk (palettes, grey and 16 bits are expanded).
class CImageLoaderPng : public IImageLoader
{
public:
	//! The part from the last dot is ".png" or ".PNG".
	bool isALoadableFileExtension(const char* fileName) const override;
	bool isALoadableFileFormat(io::IReadFile* file) const override;
	boost::intrusive_ptr<CImage> loadImage(io::IReadFile* file) const override;
};

} // namespace video
} // namespace lumora

#endif
