#ifndef LUMORA_VIDEO_IIMAGEWRITER_H
#define LUMORA_VIDEO_IIMAGEWRITER_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/IObject.h"

namespace lumora
{
namespace io
{
class IWriteFile;
}
namespace video
{
class CImage;

//! Writes images in one file format. Counted from 1 (factories).
class IImageWriter : public IObject
{
public:
	//! Whether the name has one of the format's extensions.
	virtual bool isAWriteableFileExtension(const char* fileName) const = 0;
	//! Encodes the image into the file; false when the image cannot be written or a write fails.
	virtual bool writeImage(io::IWriteFile* file, const boost::intrusive_ptr<CImage>& image,
							std::uint32_t quality) const = 0;
};

//! Writers in the texture manager's order of registration; one reference for the caller.
IImageWriter* createImageWriterJPG();
IImageWriter* createImageWriterTGA();
IImageWriter* createImageWriterPNG();

} // namespace video
} // namespace lumora

#endif
