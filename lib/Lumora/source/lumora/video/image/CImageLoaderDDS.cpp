/*
 * Turns DirectDraw Surface files into engine data along two paths that share one header parser.
 * loadImage takes S3TC files without depth and returns an image whose mip levels are read as one
 * block. Texture loading has two steps: loadTextureHeader translates the header into an
 * STextureDesc, then loadTextureData streams the pixels into a texture that the caller supplies.
 * Each step reads the header afresh from byte 4, so the loader keeps no state between the calls.
 */
#include "lumora/video/image/CImageFileLoader.h"

#include <algorithm>
#include <cstring>

#include "memory/TrackedAllocator.h"
#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CImage.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/image/ImageFileRead.h"

namespace lumora
{
namespace video
{
namespace
{
// Four bytes of magic plus the 124-byte header; pixel data starts here.
constexpr std::uint32_t kDataOffset = 128;
constexpr std::uint32_t DDSD_CAPS = 0x1, DDSD_PITCH = 0x8, DDSD_PIXELFORMAT = 0x1000, DDSD_LINEARSIZE = 0x80000,
						DDSD_DEPTH = 0x800000;
constexpr std::uint32_t DDPF_ALPHAPIXELS = 0x1, DDPF_ALPHA = 0x2, DDPF_FOURCC = 0x4, DDPF_RGB = 0x40,
						DDPF_LUMINANCE = 0x20000;
constexpr std::uint32_t DDSCAPS_MIPMAP = 0x400000;
constexpr std::uint32_t DDSCAPS2_CUBEMAP = 0x200, DDSCAPS2_ALL_FACES = 0xFC00, DDSCAPS2_VOLUME = 0x200000;
// Larger sides are refused before any data size is computed from them.
constexpr std::uint32_t kMaxDdsSide = 0x8000;

// Packs the first character into the lowest byte, the order in which le32 reads the header field,
// so the two compare directly: "DXT1" gives 0x31545844. Being constexpr, it can also label switch
// cases.
constexpr std::uint32_t fourCC(const char (&s)[5])
{
	// Going through uint8_t keeps a negative char from spreading its sign bits over the other
	// characters.
	return std::uint32_t(std::uint8_t(s[0])) | std::uint32_t(std::uint8_t(s[1])) << 8 |
		   std::uint32_t(std::uint8_t(s[2])) << 16 | std::uint32_t(std::uint8_t(s[3])) << 24;
}

//! The fields of the 124-byte header after "DDS ".
struct SDdsHeader
{
	// Height precedes Width, as in the file. PitchOrLinearSize means bytes per row under
	// DDSD_PITCH and bytes of level 0 under DDSD_LINEARSIZE.
	std::uint32_t Size, Flags, Height, Width, PitchOrLinearSize, Depth, MipMapCount;
	std::uint32_t FormatSize, FormatFlags, FourCC, RGBBitCount, Masks[4];
	std::uint32_t Caps, Caps2;
};

// Counts shifts until v is empty: 256 and 300 both give 8, 1 gives 0, and 0 gives -1. The result
// for the longest side plus one is the length of a full mip chain.
int ddsFloorLog2(std::uint32_t v)
{
	int bits = -1;
	for (; v != 0; v >>= 1)
		++bits;
	return bits;
}

class CDdsDataInfo : public IImageLoader::IDataInfo
{
public:
	// Everything after the header counts as data. A file shorter than 128 bytes gives 0 rather
	// than wrapping to a huge unsigned size.
	CDdsDataInfo(io::IReadFile* file, const SDdsHeader& header)
		: Size(static_cast<std::uint32_t>(std::max(0, file->getSize() - static_cast<int>(kDataOffset)))),
		  Pitch((header.Flags & DDSD_PITCH) ? header.PitchOrLinearSize : 0)
	{
	}
	std::uint32_t getDataSize() const override { return Size; }
	// The header can state a pitch for level 0 alone; 0 means that none is stated.
	std::uint32_t getPitch(std::uint8_t level) const override { return level == 0 ? Pitch : 0; }
	bool isNativeEndian() const override { return true; }
	bool isFlipped() const override { return false; }

private:
	std::uint32_t Size;
	std::uint32_t Pitch;
};
//! Reads and checks the header; the file is left at byte 128.
bool readDdsHeader(io::IReadFile* file, SDdsHeader& h)
{
	// The buffer starts at file byte 4, so offsets into it are four less than offsets in the file.
	std::uint8_t raw[124];
	if (file == nullptr || !file->seek(4) || file->read(raw, 124) != 124)
		return false;
	using image_file::le32;
	// The jump from raw + 24 to raw + 72 passes over the reserved words between the mip count and
	// the pixel format block.
	h = SDdsHeader{le32(raw), le32(raw + 4), le32(raw + 8), le32(raw + 12), le32(raw + 16), le32(raw + 20), le32(raw + 24),
				le32(raw + 72), le32(raw + 76), le32(raw + 80), le32(raw + 84),
				{le32(raw + 88), le32(raw + 92), le32(raw + 96), le32(raw + 100)}, le32(raw + 104), le32(raw + 108)};
	// Only the two structure sizes and two flags are tested. Zero or oversized dimensions pass, so
	// callers must check them before use.
	return h.Size == 124 && h.FormatSize == 32 && (h.Flags & DDSD_CAPS) && (h.Flags & DDSD_PIXELFORMAT);
}

//! The format the masks of an uncompressed file name, with the masks as read.
struct SMaskFormat
{
	std::uint32_t Red, Green, Blue, Alpha;
	E_PIXEL_FORMAT Format;
	bool UnusedFourthByte; // 32 bits of three 8-bit colour masks: loaded with that byte as opaque alpha
};

// Finds the pixel format from the channel masks. Without a colour flag the colour masks stay 0,
// whatever the header holds.
SMaskFormat maskFormat(const SDdsHeader& h)
{
	SMaskFormat m{0, 0, 0, 0, UNKNOWN, false};
	if (h.FormatFlags & (DDPF_RGB | DDPF_LUMINANCE))
	{
		m.Red = h.Masks[0];
		// A luminance file describes its one channel in the first mask; repeating it for green and
		// blue gives the lookup equal colour masks.
		const bool luminance = (h.FormatFlags & DDPF_LUMINANCE) != 0;
		m.Green = luminance ? m.Red : h.Masks[1];
		m.Blue = luminance ? m.Red : h.Masks[2];
	}
	// The fourth mask counts only if a flag declares alpha.
	m.Alpha = (h.FormatFlags & (DDPF_ALPHAPIXELS | DDPF_ALPHA)) ? h.Masks[3] : 0;
	m.Format = pixel_format::getFormat(m.Red, m.Green, m.Blue, m.Alpha);
	if (m.Alpha == 0 && h.RGBBitCount == 32 && (m.Format == B8G8R8 || m.Format == R8G8B8))
	{
		// Masks 0xFF0000, 0xFF00 and 0xFF without alpha name a three-byte format, but the pixels
		// are four bytes apart. Looking up again with the top byte as alpha gives a format of the
		// right stride. Alpha itself stays 0, as read.
		m.Format = pixel_format::getFormat(m.Red, m.Green, m.Blue, 0xFF000000u);
		m.UnusedFourthByte = true;
	}
	return m;
}

//! Sets the fourth byte of every pixel of every face and level: the file left it unused.
void makeFourthByteOpaque(ITexture& texture)
{
	for (std::uint32_t face = 0; face < texture.getFaceCount(); ++face)
		for (std::uint8_t level = 0; level < texture.getLevelCount(); ++level)
		{
			std::uint8_t* pixels = static_cast<std::uint8_t*>(
				texture.map(EBMA_ACCESS_5, static_cast<E_TEXTURE_CUBE_MAP_FACE>(face), level));
			if (pixels == nullptr)
				return;
			// Each side halves per level but never drops below 1: an 8x2 texture has 2x1 pixels at
			// level 2.
			const std::uint64_t count = std::uint64_t(std::max(texture.getWidth() >> level, 1u)) *
										std::max(texture.getHeight() >> level, 1u) *
										std::max(texture.getDepth() >> level, 1u);
			for (std::uint64_t i = 0; i < count; ++i)
				pixels[i * 4 + 3] = 0xFF;
			texture.unmap();
		}
}

} // namespace

template <>
bool CImageFileLoader<SDdsFile>::isALoadableFileExtension(const char* fileName) const
{
	return image_file::contains(fileName, ".dds");
}

template <>
bool CImageFileLoader<SDdsFile>::isALoadableFileFormat(io::IReadFile* file) const
{
	char magic[4];
	// Reads from the current position without seeking, so the file must stand at its start.
	return file != nullptr && file->read(magic, 4) == 4 && std::memcmp(magic, "DDS ", 4) == 0;
}

template <>
boost::intrusive_ptr<CImage> CImageFileLoader<SDdsFile>::loadImage(io::IReadFile* file) const
{
	SDdsHeader h;
	if (!readDdsHeader(file, h))
		return nullptr;
	// With the depth flag set, even a depth of 1 is refused; volumes go through the texture path.
	if (h.Depth != 0 && (h.Flags & DDSD_DEPTH))
	{
		os::Printer::log("UNSUPORTED DDS FORMAT TEXTURE", ELL_ERROR);
		return nullptr;
	}
	if (!(h.FormatFlags & DDPF_FOURCC))
	{
		os::Printer::log("UNKNOWN DDS FORMAT TEXTURE", ELL_ERROR);
		return nullptr;
	}
	E_PIXEL_FORMAT format = UNKNOWN;
	if (h.FourCC == fourCC("DXT1"))
	{
		format = COMPRESSED_RGBA_S3TC_DXT1;
		os::Printer::log("DDS : EPF_DXT1 format", ELL_INFORMATION);
	}
	else if (h.FourCC == fourCC("DXT2") || h.FourCC == fourCC("DXT3"))
	{
		// DXT2 shares the block layout of DXT3, and DXT4 that of DXT5; they differ only in colours
		// premultiplied by alpha, which is not recorded.
		format = COMPRESSED_RGBA_S3TC_DXT3;
		os::Printer::log("DDS : EPF_DXT3 format", ELL_INFORMATION);
	}
	else if (h.FourCC == fourCC("DXT4") || h.FourCC == fourCC("DXT5"))
	{
		format = COMPRESSED_RGBA_S3TC_DXT5;
		os::Printer::log("DDS : EPF_DXT5 format", ELL_INFORMATION);
	}
	else
		return nullptr;
	const char* name = file->getFileName();
	if (h.Width == 0 || h.Height == 0 || h.Width > kMaxDdsSide || h.Height > kMaxDdsSide)
	{
		os::Printer::log("DDS image size not usable", name, ELL_ERROR);
		return nullptr;
	}
	// Level 0 and the stated mip levels (the count includes level 0), cut to the full chain.
	const std::uint32_t fullChain = static_cast<std::uint32_t>(std::max(ddsFloorLog2(h.Width), ddsFloorLog2(h.Height))) + 1;
	// For 256x64 the full chain is 9 levels, so a stated count of 12 becomes 9 and a count of 0
	// becomes 1.
	const std::uint32_t levels = std::clamp<std::uint32_t>(h.MipMapCount, 1, fullChain);
	std::uint64_t bytes = 0;
	for (std::uint32_t l = 0; l < levels; ++l)
		bytes += pixel_format::computeMipmapSizeInBytes(format, h.Width, h.Height, static_cast<std::uint8_t>(l), false);
	// Checked before allocating, so a false header cannot request more memory than the file has
	// bytes left. As that remainder is an int, the narrowing to 32 bits below loses nothing.
	if (bytes > static_cast<std::uint64_t>(std::max(0, file->getSize() - file->getPos())))
	{
		os::Printer::log("DDS file too short for its image data", name, ELL_ERROR);
		return nullptr;
	}
	const std::uint32_t size = static_cast<std::uint32_t>(bytes);
	void* data = MemAlloc(size, "lib/Lumora/source/lumora/video/image/CImageLoaderDDS", __LINE__, EMK_ARRAY);
	if (data == nullptr || file->read(data, size) != static_cast<int>(size))
	{
		MemFree(data, EMK_ARRAY);
		os::Printer::log("DDS file too short for its image data", name, ELL_ERROR);
		return nullptr;
	}
	// The image is given the number of levels beyond level 0, hence the minus one.
	return new CImage(format, core::dimension2d<int>(static_cast<int>(h.Width), static_cast<int>(h.Height)), data, size,
					  levels - 1, true, true);
}

template <>
bool CImageLoaderDDS::loadTextureHeader(io::IReadFile* file, STextureDesc& desc) const
{
	SDdsHeader h;
	if (!readDdsHeader(file, h))
		return false;
	const char* name = file->getFileName();
	if (h.Caps2 & DDSCAPS2_CUBEMAP)
	{
		if ((h.Caps2 & DDSCAPS2_ALL_FACES) != DDSCAPS2_ALL_FACES)
		{
			os::Printer::logf(ELL_ERROR, "loading %s: partial cube map not supported", name);
			return false;
		}
		desc.Type = ETT_CUBE_MAP;
	}
	else
		desc.Type = (h.Caps2 & DDSCAPS2_VOLUME) ? ETT_3D : ETT_2D;
	// Without the flag the depth field is ignored and the texture is one slice deep.
	const std::uint32_t depth = (h.Flags & DDSD_DEPTH) ? h.Depth : 1;
	if (h.Width == 0 || h.Height == 0 || depth == 0 || h.Width > kMaxDdsSide || h.Height > kMaxDdsSide || depth > kMaxDdsSide)
	{
		os::Printer::logf(ELL_ERROR, "loading %s: texture size %ux%ux%u not usable", name, h.Width, h.Height, depth);
		return false;
	}
	desc.Layout = ETL_LINEAR;
	desc.Width = static_cast<std::int32_t>(h.Width);
	desc.Height = static_cast<std::int32_t>(h.Height);
	desc.Depth = static_cast<std::int32_t>(depth);
	// Writers commonly set the mipmap flag with a count of 0 or 1 for a texture of one level.
	desc.HasMipmaps = (h.Caps & DDSCAPS_MIPMAP) != 0 && h.MipMapCount > 1;
	if (desc.HasMipmaps)
	{
		// Depth counts too: 64x64x128 needs 8 levels, set by the 128.
		const std::uint32_t expected =
			static_cast<std::uint32_t>(std::max({ddsFloorLog2(h.Width), ddsFloorLog2(h.Height), ddsFloorLog2(depth)})) + 1;
		if (h.MipMapCount != expected)
		{
			os::Printer::logf(ELL_ERROR, "loading %s: only complete mipmap chains are supported; expected %u, got %u",
							  name, expected, h.MipMapCount);
			return false;
		}
	}
	if (h.FormatFlags & DDPF_FOURCC)
	{
		switch (h.FourCC)
		{
		case fourCC("DXT1"): desc.Format = COMPRESSED_RGBA_S3TC_DXT1; break;
		case fourCC("PTC2"): desc.Format = COMPRESSED_RGBA_PVRTC_2BPP; break;
		case fourCC("DXT2"): case fourCC("DXT3"): desc.Format = COMPRESSED_RGBA_S3TC_DXT3; break;
		case fourCC("PTC4"): desc.Format = COMPRESSED_RGBA_PVRTC_4BPP; break;
		case fourCC("DXT4"): case fourCC("DXT5"): desc.Format = COMPRESSED_RGBA_S3TC_DXT5; break;
		default:
		{
			desc.Format = UNKNOWN;
			// Takes the characters out lowest byte first, undoing fourCC, so the message shows
			// them in file order.
			const auto c = [&](int i) { return static_cast<char>((h.FourCC >> (8 * i)) & 0xFF); };
			os::Printer::logf(ELL_ERROR, "loading %s: unknown FourCC -- %c%c%c%c", name, c(0), c(1), c(2), c(3));
			return false;
		}
		}
		return true;
	}
	const SMaskFormat mask = maskFormat(h);
	desc.Format = mask.Format;
	// Four zero masks name the first format without masks; that is no mask format either.
	if (desc.Format == UNKNOWN || pixel_format::hasFlag(desc.Format, EPFF_COMPRESSED))
	{
		desc.Format = UNKNOWN;
		os::Printer::logf(ELL_ERROR, "loading %s: unknown pixel format (0x%08x, 0x%08x, 0x%08x, 0x%08x)", name, mask.Red,
						  mask.Green, mask.Blue, mask.Alpha);
		return false;
	}
	// The masks alone would read a 32-bit file of 24-bit masks three bytes a pixel.
	if (h.RGBBitCount != 0 && pixel_format::getDesc(desc.Format).BitsPerPixel != h.RGBBitCount)
	{
		// A stated bit count of 0 skips this test. A 32-bit file with an unused fourth byte
		// passes, because maskFormat has already chosen a four-byte format.
		os::Printer::logf(ELL_ERROR, "loading %s: %u bits per pixel do not fit the masks of %s", name, h.RGBBitCount,
						  getPixelFormatName(desc.Format));
		desc.Format = UNKNOWN;
		return false;
	}
	return true;
}

template <>
bool CImageLoaderDDS::loadTextureData(io::IReadFile* file, const boost::intrusive_ptr<ITexture>& texture,
									  const STextureDesc& desc) const
{
	SDdsHeader h;
	if (!readDdsHeader(file, h) || !texture)
		return false;
	// The offset of level 1 serves as the byte size of level 0: 256x256 in DXT1 is 64 x 64 blocks
	// of 8 bytes, 32768. If the texture has another format than the file, the sizes need not agree
	// and the test is skipped.
	if ((h.Flags & DDSD_LINEARSIZE) && desc.Format == texture->getPixelFormat() &&
		texture->getLevelOffset(1) != h.PitchOrLinearSize)
	{
		os::Printer::logf(ELL_ERROR, "loading %s: level 0 size mismatch", file->getFileName());
		return false;
	}
	if (!file->seek(static_cast<int>(kDataOffset)))
		return false;
	const CDdsDataInfo info(file, h);
	if (!loadData(file, info, desc, texture))
		return false;
	// Must follow loadData, which writes the unused bytes into the texture. If the texture's
	// format differs from the file's, byte 3 need not be alpha, so it is left alone.
	if (!(h.FormatFlags & DDPF_FOURCC) && maskFormat(h).UnusedFourthByte && texture->getPixelFormat() == desc.Format)
		makeFourthByteOpaque(*texture);
	return true;
}

IImageLoader* createImageLoaderDDS() { return new CImageLoaderDDS(); }

} // namespace video
} // namespace lumora
