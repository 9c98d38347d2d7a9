/*
 * Reads PVR texture containers, with or without an 8-byte prefix, either as a texture description
 * plus pixel stream or as a CImage. Each load path starts in readPvrHeader, which rewinds the
 * file, validates the header and leaves the position at the first pixel byte, so none depends on
 * where an earlier call left the file. The low byte of the header flags picks the pixel format.
 * Before anything is built from the header, loadTextureHeader and loadImage use chainSize to check
 * that the stated data size covers the mip levels. The texture path takes cube maps, volumes and
 * more formats; the image path reads one surface.
 */
#include "lumora/video/image/CImageFileLoader.h"

#include <algorithm>
#include <cstring>

#include "memory/TrackedAllocator.h"
#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CImage.h"
#include "lumora/video/image/ImageFileRead.h"

namespace lumora
{
namespace video
{
namespace
{
// The closing zero belongs to the prefix: comparisons cover 8 bytes, so the seven letters alone do
// not match.
const char kPrefix[8] = {'B', 'T', 'E', 'X', 'p', 'v', 'r', '\0'};
constexpr std::uint32_t kPvrHeaderSize = 52;
constexpr std::uint32_t EPF_MIPMAPS = 0x100;
constexpr std::uint32_t EPF_TWIDDLED = 0x200;
constexpr std::uint32_t EPF_CUBE_MAP = 0x1000;
constexpr std::uint32_t EPF_VOLUME = 0x4000;
constexpr std::uint32_t EPF_ALPHA = 0x8000;

//! The parsed header; Offset is 8 with the prefix, else 0.
struct SPvrHeader
{
	// The order is that of the file, height before width. MipCount leaves out level 0, and
	// DataSize counts one face of a cube map but the whole of a volume.
	std::uint32_t HeaderSize, Height, Width, MipCount, Flags, DataSize, BitCount;
	std::uint32_t Masks[4];
	char Tag[4];
	// Must be 6 for a cube map; for a volume it is the number of slices.
	std::uint32_t SurfaceCount;
	std::uint32_t Offset;
};

// Shifts until nothing is left: 1 gives 0, 256 and 300 both give 8. Zero gives -1, which loses the
// maximum in readPvrHeader to any nonzero side.
int pvrFloorLog2(std::uint32_t v)
{
	int bits = -1;
	for (; v != 0; v >>= 1)
		++bits;
	return bits;
}

E_PIXEL_FORMAT pvrtcFormat(std::uint32_t flags, bool fourBits)
{
	const bool alpha = (flags & EPF_ALPHA) != 0;
	if (fourBits)
		return alpha ? COMPRESSED_RGBA_PVRTC_4BPP : COMPRESSED_RGB_PVRTC_4BPP;
	return alpha ? COMPRESSED_RGBA_PVRTC_2BPP : COMPRESSED_RGB_PVRTC_2BPP;
}

// Several formats have two codes, such as 0x02 and 0x13. The alpha flag matters just for PVRTC and
// 0x20; the other codes settle alpha themselves. UNKNOWN makes loadTextureHeader fail.
E_PIXEL_FORMAT textureFormat(std::uint32_t flags)
{
	switch (flags & 0xFF)
	{
	case 0x00: return A4R4G4B4;
	case 0x01: return A1R5G5B5;
	case 0x02: case 0x13: return R5G6B5;
	case 0x04: case 0x15: return R8G8B8;
	case 0x05: case 0x1A: return B8G8R8A8;
	case 0x07: case 0x16: return L8;
	case 0x08: case 0x17: return L8A8;
	case 0x0C: case 0x18: return pvrtcFormat(flags, false);
	case 0x0D: case 0x19: return pvrtcFormat(flags, true);
	case 0x10: return R4G4B4A4;
	case 0x11: return R5G5B5A1;
	case 0x12: return R8G8B8A8;
	case 0x20: return (flags & EPF_ALPHA) ? COMPRESSED_RGBA_S3TC_DXT1 : COMPRESSED_RGB_S3TC_DXT1;
	case 0x21: case 0x22: return COMPRESSED_RGBA_S3TC_DXT3;
	case 0x23: case 0x24: return COMPRESSED_RGBA_S3TC_DXT5;
	case 0x2A: return A2B10G10R10;
	case 0x39: return A8;
	case 0x3B: return L16;
	case 0x50: return RGBA32F;
	case 0x53: return RGB32F;
	case 0x56: return RGBA16F;
	default: return UNKNOWN;
	}
}

// Narrower than textureFormat: a code such as 0x20, which loads as a texture, gives UNKNOWN here
// and loadImage refuses the file. Where both know a code they agree, so keep the two in step.
E_PIXEL_FORMAT imageFormat(std::uint32_t flags)
{
	switch (flags & 0xFF)
	{
	case 0x01: return A1R5G5B5;
	case 0x10: return R4G4B4A4;
	case 0x11: return R5G5B5A1;
	case 0x12: return R8G8B8A8;
	case 0x13: return R5G6B5;
	case 0x15: return R8G8B8;
	case 0x16: return L8;
	case 0x17: return L8A8;
	case 0x18: return pvrtcFormat(flags, false);
	case 0x19: return pvrtcFormat(flags, true);
	default: return UNKNOWN;
	}
}

//! Bytes of level 0 and every mip level of one surface.
std::uint64_t chainSize(E_PIXEL_FORMAT format, const SPvrHeader& h, std::uint32_t depth)
{
	// With MipCount 0 the loop still counts level 0. The cast of l to 8 bits loses nothing,
	// because readPvrHeader holds MipCount to the floor log2 of a 32-bit value, at most 31.
	std::uint64_t total = 0;
	for (std::uint32_t l = 0; l <= h.MipCount; ++l)
		total += pixel_format::computeMipmapSizeInBytes(format, h.Width, h.Height, depth, static_cast<std::uint8_t>(l), false);
	return total;
}

class CPvrDataInfo : public IImageLoader::IDataInfo
{
public:
	// Takes everything behind the prefix and header as the size, so a cube map's six faces are
	// included. The header must come from a successful readPvrHeader, which shows that the file is
	// long enough for the unsigned subtraction not to wrap.
	CPvrDataInfo(io::IReadFile* file, const SPvrHeader& header)
		: Size(static_cast<std::uint32_t>(file->getSize()) - kPvrHeaderSize - header.Offset)
	{
	}
	std::uint32_t getDataSize() const override { return Size; }
	std::uint32_t getPitch(std::uint8_t) const override { return 0; }
	bool isNativeEndian() const override { return true; }
	bool isFlipped() const override { return false; }

private:
	std::uint32_t Size;
};
//! Reads and checks the header from the start of the file; the file is left at the pixel data.
bool readPvrHeader(io::IReadFile* file, SPvrHeader& h)
{
	if (file == nullptr || !file->seek(0))
		return false;
	std::uint8_t bytes[kPvrHeaderSize];
	// Eight bytes tell the two layouts apart. Behind a prefix a whole header follows and
	// overwrites them; otherwise they are already the start of the header and 44 bytes remain to
	// be read.
	if (file->read(bytes, 8) != 8)
		return false;
	h.Offset = 0;
	if (std::memcmp(bytes, kPrefix, 8) == 0)
	{
		h.Offset = 8;
		if (file->read(bytes, kPvrHeaderSize) != static_cast<int>(kPvrHeaderSize))
			return false;
	}
	else if (file->read(bytes + 8, kPvrHeaderSize - 8) != static_cast<int>(kPvrHeaderSize - 8))
		return false;
	std::uint32_t* fields[] = {&h.HeaderSize, &h.Height, &h.Width, &h.MipCount, &h.Flags, &h.DataSize, &h.BitCount,
							   &h.Masks[0], &h.Masks[1], &h.Masks[2], &h.Masks[3]};
	// Decodes eleven little-endian words, bytes 0 to 43; the tag at 44 and the surface count at 48
	// complete the 52 bytes.
	for (std::size_t i = 0; i < sizeof(fields) / sizeof(fields[0]); ++i)
		*fields[i] = image_file::le32(bytes + 4 * i);
	std::memcpy(h.Tag, bytes + 44, 4);
	h.SurfaceCount = image_file::le32(bytes + 48);
	if (h.HeaderSize != kPvrHeaderSize || std::memcmp(h.Tag, "PVR!", 4) != 0)
		return false;
	if ((h.Flags & EPF_MIPMAPS) && h.MipCount == 0)
		return false;
	if ((h.Flags & EPF_CUBE_MAP) && h.SurfaceCount != 6)
		return false;
	// The chain must reach down to one pixel: 256x64 needs max(8, 6, 0) = 8 levels below level 0,
	// so a count of 7 is refused. The slices of a volume count as a third side.
	if (h.Flags & EPF_MIPMAPS)
	{
		const int volume = (h.Flags & EPF_VOLUME) ? pvrFloorLog2(h.SurfaceCount) : 0;
		const int expected = std::max({pvrFloorLog2(h.Width), pvrFloorLog2(h.Height), volume});
		if (static_cast<int>(h.MipCount) != expected)
		{
			os::Printer::logf(ELL_ERROR, "loading %s: incomplete mipmap chain not supported", file->getFileName());
			return false;
		}
	}
	else
		h.MipCount = 0; // the count means nothing without the flag
	return true;
}

} // namespace

template <>
bool CImageFileLoader<SPvrFile>::isALoadableFileExtension(const char* fileName) const
{
	return fileName != nullptr && (std::strstr(fileName, ".pvr") != nullptr || std::strstr(fileName, ".btex") != nullptr);
}

template <>
bool CImageFileLoader<SPvrFile>::isALoadableFileFormat(io::IReadFile* file) const
{
	if (file == nullptr)
		return false;
	// Reads at the current position without seeking, so the file has to stand at its start, and
	// the position has moved afterwards. A prefixed file passes on its first 8 bytes; the header
	// behind them is checked on loading.
	std::uint8_t bytes[kPvrHeaderSize];
	const int got = file->read(bytes, kPvrHeaderSize);
	if (got == static_cast<int>(kPvrHeaderSize) && image_file::le32(bytes) == kPvrHeaderSize && std::memcmp(bytes + 44, "PVR!", 4) == 0)
		return true;
	return got >= 8 && std::memcmp(bytes, kPrefix, 8) == 0;
}

// Fills desc while the checks are still running, so after a false result its contents must not be
// used.
template <>
bool CImageLoaderPVR::loadTextureHeader(io::IReadFile* file, STextureDesc& desc) const
{
	SPvrHeader h;
	if (!readPvrHeader(file, h))
		return false;
	const char* name = file->getFileName();
	const bool cube = (h.Flags & EPF_CUBE_MAP) != 0;
	// The cube flag wins when both are set, which keeps Depth at 1 instead of taking the six faces
	// for slices.
	const bool volume = !cube && (h.Flags & EPF_VOLUME);
	desc.Type = cube ? ETT_CUBE_MAP : volume ? ETT_3D : ETT_2D;
	desc.Layout = ETL_LINEAR;
	desc.Width = static_cast<std::int32_t>(std::min<std::uint32_t>(h.Width, 0x7FFFFFFF));
	desc.Height = static_cast<std::int32_t>(std::min<std::uint32_t>(h.Height, 0x7FFFFFFF));
	desc.Depth = volume ? static_cast<std::int32_t>(std::min<std::uint32_t>(h.SurfaceCount, 0x7FFFFFFF)) : 1;
	desc.HasMipmaps = (h.Flags & EPF_MIPMAPS) != 0;
	// DataSize is per cube face: with a prefix and 1000 bytes a face the file must have 52 + 8 +
	// 6000 = 6060 bytes. The match is exact, so trailing bytes fail too. The 64-bit sum keeps a
	// large DataSize from wrapping.
	const std::uint64_t expectedSize = std::uint64_t(kPvrHeaderSize + h.Offset) + std::uint64_t(h.DataSize) * (cube ? 6 : 1);
	if (expectedSize != static_cast<std::uint64_t>(file->getSize()))
	{
		os::Printer::logf(ELL_ERROR, "loading %s: file size mismatches header info", name);
		return false;
	}
	desc.Format = textureFormat(h.Flags);
	if (desc.Format == UNKNOWN)
	{
		os::Printer::logf(ELL_ERROR, "loading %s: pixel format %0x02u not supported", name, h.Flags & 0xFF);
		return false;
	}
	if ((h.Flags & EPF_TWIDDLED) && !pixel_format::hasFlag(desc.Format, EPFF_COMPRESSED))
	{
		os::Printer::logf(ELL_ERROR, "loading %s: twiddled format not supported", name);
		return false;
	}
	// The stated data size must hold what the size and format need, so a texture is never made
	// larger than the file can fill.
	if (h.Width == 0 || h.Height == 0 || chainSize(desc.Format, h, static_cast<std::uint32_t>(desc.Depth)) > h.DataSize)
	{
		os::Printer::logf(ELL_ERROR, "loading %s: data size %u too small for %ux%u", name, h.DataSize, h.Width, h.Height);
		return false;
	}
	return true;
}

// Parses the header again, because desc carries neither the prefix offset nor the file position.
// File size, format and data size are checked in loadTextureHeader, which therefore has to succeed
// first.
template <>
bool CImageLoaderPVR::loadTextureData(io::IReadFile* file, const boost::intrusive_ptr<ITexture>& texture,
									  const STextureDesc& desc) const
{
	SPvrHeader h;
	if (!readPvrHeader(file, h))
		return false;
	const CPvrDataInfo info(file, h);
	return loadData(file, info, desc, texture);
}

template <>
boost::intrusive_ptr<CImage> CImageFileLoader<SPvrFile>::loadImage(io::IReadFile* file) const
{
	SPvrHeader h;
	if (!readPvrHeader(file, h))
		return nullptr;
	const char* name = file->getFileName();
	const std::uint32_t left = static_cast<std::uint32_t>(std::max(0, file->getSize() - file->getPos()));
	const E_PIXEL_FORMAT format = imageFormat(h.Flags);
	// The limit comes from an int, so passing this test also means that DataSize fits the int cast
	// at the read below.
	if (h.DataSize > left)
	{
		os::Printer::log("corrupt PVR file", name, ELL_ERROR);
		return nullptr;
	}
	if (format == UNKNOWN)
	{
		os::Printer::log("PVR loader", "unsupported format", ELL_ERROR);
		return nullptr;
	}
	// Twiddled rows of an uncompressed format would come out scrambled.
	if ((h.Flags & EPF_TWIDDLED) && !pixel_format::hasFlag(format, EPFF_COMPRESSED))
	{
		os::Printer::logf(ELL_ERROR, "loading %s: twiddled format not supported", name);
		return nullptr;
	}
	if (h.Width == 0 || h.Height == 0 || h.Width > 0x7FFF || h.Height > 0x7FFF || chainSize(format, h, 1) > h.DataSize)
	{
		os::Printer::log("corrupt PVR file", name, ELL_ERROR);
		return nullptr;
	}
	// The full stated DataSize is read, even where the levels need less. For a cube map that is
	// the first face, since the file stands right behind the header.
	void* data = MemAlloc(h.DataSize, "lib/Lumora/source/lumora/video/image/CImageLoaderPVR", __LINE__, EMK_ARRAY);
	// The null test comes first, so a failed allocation never reaches the read. The buffer is
	// released here on failure, before any image refers to it.
	if (data == nullptr || file->read(data, h.DataSize) != static_cast<int>(h.DataSize))
	{
		os::Printer::log("corrupt PVR file", name, ELL_ERROR);
		MemFree(data, EMK_ARRAY);
		return nullptr;
	}
	return new CImage(format, core::dimension2d<int>(static_cast<int>(h.Width), static_cast<int>(h.Height)), data,
					  h.DataSize, h.MipCount, true, true);
}

IImageLoader* createImageLoaderPVR() { return new CImageLoaderPVR(); }

} // namespace video
} // namespace lumora
