#ifndef LUMORA_VIDEO_CIMAGELOADERJPG_H
#define LUMORA_VIDEO_CIMAGELOADERJPG_H

#include "lumora/video/image/IImageLoader.h"

namespace lumora
{
namespace video
{

//! JPEG files through libjpeg, decoded to R8G8B8; content test: "JFIF" at offset 6. A file that ends early or that the library rejects fails with a log line.
class CImageLoaderJPG : public IImageLoader
{
public:
	//! The name contains ".jpg" or ".JPG".
	bool isALoadableFileExtension(const char* fileName) const override;
	bool isALoadableFileFormat(io::IReadFile* file) const override;
	boost::intrusive_ptr<CImage> loadImage(io::IReadFile* file) const override;
};

} // namespace video
} // namespace lumora

#endif
