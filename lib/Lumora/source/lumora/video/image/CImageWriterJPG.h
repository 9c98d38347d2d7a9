#ifndef LUMORA_VIDEO_CIMAGEWRITERJPG_H
#define LUMORA_VIDEO_CIMAGEWRITERJPG_H

#include "lumora/video/image/IImageWriter.h"

namespace lumora
{
namespace video
{

//! Writes baseline RGB JPEG files through libjpeg; quality 0 means 75. Compressed images are refused.
class CImageWriterJPG : public IImageWriter
{
public:
	//! The part from the last dot is ".jpg", ".jpeg", ".JPG" or ".JPEG".
	bool isAWriteableFileExtension(const char* fileName) const override;
	bool writeImage(io::IWriteFile* file, const boost::intrusive_ptr<CImage>& image, std::uint32_t quality) const override;
};

} // namespace video
} // namespace lumora

#endif
