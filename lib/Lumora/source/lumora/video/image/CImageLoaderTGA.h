#ifndef LUMORA_VIDEO_CIMAGELOADERTGA_H
#define LUMORA_VIDEO_CIMAGELOADERTGA_H

#include "lumora/video/image/IImageLoader.h"

namespace lumora
{
namespace video
{

//! Truevision TGA: uncompressed (type 2) and run-length (type 10) true colour of 16, 24 and 32
//! bits. Rows come out top-down; run-length data that end early or overrun the image fail.
class CImageLoaderTGA : public IImageLoader
{
public:
	//! The name contains ".tga" or ".TGA".
	bool isALoadableFileExtension(const char* fileName) const override;
	//! The last 26 bytes are a TGA footer ("TRUEVISION-XFILE." at offset 8).
	bool isALoadableFileFormat(io::IReadFile* file) const override;
	boost::intrusive_ptr<CImage> loadImage(io::IReadFile* file) const override;
};

} // namespace video
} // namespace lumora

#endif
