#ifndef LUMORA_VIDEO_CIMAGEFILEWRITER_H
#define LUMORA_VIDEO_CIMAGEFILEWRITER_H

#include "lumora/video/image/IImageWriter.h"

namespace lumora
{
namespace video
{

//! The writer of one image file format, named by a tag record; the format's source file defines
//! the two operations for its tag.
template <class Format>
class CImageFileWriter : public IImageWriter
{
public:
	bool isAWriteableFileExtension(const char* fileName) const override;
	bool writeImage(io::IWriteFile* file, const boost::intrusive_ptr<CImage>& image, std::uint32_t quality) const override;
};

struct SJpegFile;
struct STgaFile;
struct SPngFile;

//! Baseline RGB JPEG through libjpeg; quality 0 means 75; compressed images are refused. Name: the
//! part from the last dot is ".jpg", ".jpeg", ".JPG" or ".JPEG".
using CImageWriterJPG = CImageFileWriter<SJpegFile>;
//! Uncompressed TGA, top row first, with the TGA 2.0 footer: 16-bit images as A1R5G5B5, 24-bit as
//! B8G8R8, everything else as B8G8R8A8. Name: ".tga" or ".TGA".
using CImageWriterTGA = CImageFileWriter<STgaFile>;
//! PNG through libpng: grey, grey-alpha, RGB or RGBA of 8 bits (16 for L16); packed formats are
//! converted first. Name: ".png" or ".PNG".
using CImageWriterPNG = CImageFileWriter<SPngFile>;

} // namespace video
} // namespace lumora

#endif
