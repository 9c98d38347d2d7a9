#ifndef LUMORA_VIDEO_CIMAGEWRITERTGA_H
#define LUMORA_VIDEO_CIMAGEWRITERTGA_H

#include "lumora/video/image/IImageWriter.h"

namespace lumora
{
namespace video
{

//! Writes uncompressed TGA files, top row first, with the TGA 2.0 footer: 16-bit images as
//! A1R5G5B5, 24-bit as B8G8R8, everything else as B8G8R8A8.
class CImageWriterTGA : public IImageWriter
{
public:
	//! The name contains ".tga" or ".TGA".
	bool isAWriteableFileExtension(const char* fileName) const override;
	bool writeImage(io::IWriteFile* file, const boost::intrusive_ptr<CImage>& image, std::uint32_t quality) const override;
};

} // namespace video
} // namespace lumora

#endif
