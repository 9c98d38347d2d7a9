#ifndef LUMORA_VIDEO_CIMAGELOADERDDS_H
#define LUMORA_VIDEO_CIMAGELOADERDDS_H

#include "lumora/video/image/IImageLoader.h"

namespace lumora
{
namespace video
{

//! DirectDraw Surface files: images of 2D S3TC data, and textures (S3TC, PVRTC and mask formats,
//! cube maps with all six faces, complete mip chains) streamed through loadData.
class CImageLoaderDDS : public IImageLoader
{
public:
	//! The fields of the 124-byte header after "DDS ".
	struct SHeader
	{
		std::uint32_t Size, Flags, Height, Width, PitchOrLinearSize, Depth, MipMapCount;
		std::uint32_t FormatSize, FormatFlags, FourCC, RGBBitCount, Masks[4];
		std::uint32_t Caps, Caps2;
	};

	//! The name contains ".dds".
	bool isALoadableFileExtension(const char* fileName) const override;
	//! The first four bytes are "DDS ".
	bool isALoadableFileFormat(io::IReadFile* file) const override;
	//! 2D DXT1, DXT3 and DXT5 files, with their mip levels.
	boost::intrusive_ptr<CImage> loadImage(io::IReadFile* file) const override;
	bool supportsTextureLoading() const override { return true; }
	bool loadTextureHeader(io::IReadFile* file, STextureDesc& desc) const override;
	bool loadTextureData(io::IReadFile* file, const boost::intrusive_ptr<ITexture>& texture,
						 const STextureDesc& desc) const override;

	//! Reads and checks the header; the file is left at byte 128.
	static bool readHeader(io::IReadFile* file, SHeader& header);
};

} // namespace video
} // namespace lumora

#endif
