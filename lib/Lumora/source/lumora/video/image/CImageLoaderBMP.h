#ifndef LUMORA_VIDEO_CIMAGELOADERBMP_H
#define LUMORA_VIDEO_CIMAGELOADERBMP_H

#include "lumora/video/image/IImageLoader.h"

namespace lumora
{
namespace video
{

//! Windows bitmaps: 1, 4, 8 bits with palette (as R5G5B5A1), RLE8 and RLE4, 16 and 32 bits with
//! or without bit fields, 24 bits. Bottom-up files come out top-down; negative heights are
//! top-down files. Run lengths and palette indices are cut to the image and the palette.
class CImageLoaderBMP : public IImageLoader
{
public:
	//! The name contains ".bmp" or ".BMP".
	bool isALoadableFileExtension(const char* fileName) const override;
	//! The first two bytes are "BM".
	bool isALoadableFileFormat(io::IReadFile* file) const override;
	boost::intrusive_ptr<CImage> loadImage(io::IReadFile* file) const override;
};

} // namespace video
} // namespace lumora

#endif
