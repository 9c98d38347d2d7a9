#ifndef LUMORA_VIDEO_CIMAGEWRITERPNG_H
#define LUMORA_VIDEO_CIMAGEWRITERPNG_H

#include "lumora/video/image/IImageWriter.h"

namespace lumora
{
namespace video
{

//! Writes PNG files through libpng: grey, grey-alpha, RGB or RGBA of 8 bits (16 for L16); packed formats are converted first.
class CImageWriterPNG : public IImageWriter
{
public:
	//! The name contains ".png" or ".PNG".
	bool isAWriteableFileExtension(const char* fileName) const override;
	bool writeImage(io::IWriteFile* file, const boost::intrusive_ptr<CImage>& image, std::uint32_t quality) const override;
};

} // namespace video
} // namespace lumora

#endif
