#ifndef LUMORA_VIDEO_IIMAGELOADER_H
#define LUMORA_VIDEO_IIMAGELOADER_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/IObject.h"
#include "lumora/video/STextureDesc.h"

namespace lumora
{
namespace io
{
class IReadFile;
}
namespace video
{
class CImage;
class ITexture;

//! Reads one image file format. Every loader can decode a file into a CImage; the texture file
//! formats also read a texture description and stream the pixel data straight into a texture the
//! driver made from it (supportsTextureLoading). Loaders check every size and count against the
//! bytes present: a damaged file is refused with a log line. Counted from 1 (factories).
class IImageLoader : public IObject
{
public:
	//! What a texture loader tells loadData about the pixel data that follow the file position.
	class IDataInfo
	{
	public:
		virtual ~IDataInfo() = default;
		//! Bytes of pixel data from the current position (all faces, all levels).
		virtual std::uint32_t getDataSize() const = 0;
		//! Row pitch of a level in the file; 0 means tightly packed.
		virtual std::uint32_t getPitch(std::uint8_t level) const = 0;
		//! False asks for byte swapping of multi-byte components.
		virtual bool isNativeEndian() const = 0;
		//! Rows are stored bottom-up.
		virtual bool isFlipped() const = 0;
	};

	//! Whether the name has one of the format's extensions.
	virtual bool isALoadableFileExtension(const char* fileName) const = 0;
	//! Whether the content looks like the format; may move the file position.
	virtual bool isALoadableFileFormat(io::IReadFile* file) const = 0;
	//! Decodes the file into an image; null (with a log line) when it cannot.
	virtual boost::intrusive_ptr<CImage> loadImage(io::IReadFile* file) const = 0;
	//! Whether loadTextureHeader and loadTextureData work.
	virtual bool supportsTextureLoading() const { return false; }
	//! Fills the description from the file's header; false when the header is refused.
	virtual bool loadTextureHeader(io::IReadFile* file, STextureDesc& desc) const { return false; }
	//! Streams the file's pixel data into a texture made from the description.
	virtual bool loadTextureData(io::IReadFile* file, const boost::intrusive_ptr<ITexture>& texture,
								 const STextureDesc& desc) const
	{
		return false;
	}

	//! Reads the pixel data that follow the file position into the texture, swapping bytes and
	//! converting formats as needed. The texture must have the file's size; the data must hold
	//! every face and level the description names. The texture is unmapped on return.
	static bool loadData(io::IReadFile* file, const IDataInfo& info, const STextureDesc& fileDesc,
						 const boost::intrusive_ptr<ITexture>& texture);
};

//! Loaders in the texture manager's order of registration; one reference for the caller.
IImageLoader* createImageLoaderBMP();
IImageLoader* createImageLoaderJPG();
IImageLoader* createImageLoaderTGA();
IImageLoader* createImageLoaderPNG();
IImageLoader* createImageLoaderDDS();
IImageLoader* createImageLoaderPVR();

} // namespace video
} // namespace lumora

#endif
