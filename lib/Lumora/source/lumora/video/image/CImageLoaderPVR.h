#ifndef LUMORA_VIDEO_CIMAGELOADERPVR_H
#define LUMORA_VIDEO_CIMAGELOADERPVR_H

#include "lumora/video/image/IImageLoader.h"

namespace lumora
{
namespace video
{

//! PVR texture files: the 52-byte legacy PowerVR header and the pixel data, optionally behind the
//! 8-byte "BTEXpvr\0" prefix. Streams textures (PVRTC stays compressed) and decodes images.
class CImageLoaderPVR : public IImageLoader
{
public:
	//! The parsed header; Offset is 8 with the prefix, else 0.
	struct SHeader
	{
		std::uint32_t HeaderSize, Height, Width, MipCount, Flags, DataSize, BitCount;
		std::uint32_t Masks[4];
		char Tag[4];
		std::uint32_t SurfaceCount;
		std::uint32_t Offset;
	};

	//! The name contains ".pvr" or ".btex".
	bool isALoadableFileExtension(const char* fileName) const override;
	//! A 52-byte header with size 52 and the "PVR!" tag, or the prefix.
	bool isALoadableFileFormat(io::IReadFile* file) const override;
	//! Level 0 and the mip levels of the first face; uncompressed and PVRTC types only.
	boost::intrusive_ptr<CImage> loadImage(io::IReadFile* file) const override;
	bool supportsTextureLoading() const override { return true; }
	bool loadTextureHeader(io::IReadFile* file, STextureDesc& desc) const override;
	bool loadTextureData(io::IReadFile* file, const boost::intrusive_ptr<ITexture>& texture,
						 const STextureDesc& desc) const override;

	//! Reads and checks the header from the start of the file; the file is left at the pixel data.
	static bool readHeader(io::IReadFile* file, SHeader& header);
};

} // namespace video
} // namespace lumora

#endif
