#include "lumora/video/image/CImageFileLoader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CImage.h"
#include "lumora/video/PixelConversion.h"
#include "lumora/video/image/ImageFileRead.h"

namespace lumora
{
namespace video
{
namespace
{
using image_file::le16;
using image_file::le32;

constexpr std::uint32_t kFileHeaderSize = 14;
// The file header and the fields of the 40-byte info header this loader reads.
constexpr std::uint32_t kHeaderSize = kFileHeaderSize + 40;
constexpr std::uint32_t kCoreInfoSize = 12;  // OS/2 1.x: 16-bit sizes, 3-byte palette entries
constexpr std::uint32_t kOs2InfoSize = 64;   // OS/2 2.x: compression 3 and 4 mean other codings
constexpr std::uint32_t kMasksInInfoSize = 52; // from here on the masks are fields of the info header
constexpr std::uint32_t kAlphaMaskInInfoSize = 56;
constexpr std::int32_t kMaxSide = 0x8000;
// Run-length data may describe a large image in a few bytes: the pixels are capped as for JPEG.
constexpr std::uint64_t kMaxBmpPixels = 64u * 1024u * 1024u;
constexpr std::uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3;

struct SBmpHeader
{
	std::uint32_t FileSize, DataOffset, InfoSize, Width, BitsPerPixel, Compression, DataSize;
	std::uint32_t Height;    // rows, whatever the order
	bool TopDown;            // a negative height in the file
};

//! What lies between the pixel format fields and the pixel data.
struct SBmpColours
{
	std::uint8_t Palette[256 * 4] = {}; // blue, green, red, unused per entry
	std::uint32_t PaletteEntries = 0;
	std::uint32_t Masks[4] = {};        // red, green, blue, alpha of compression 3
	std::uint32_t MaskCount = 0;
};

//! Reads and checks the file header and the info header (with a log line when refused).
bool readHeader(io::IReadFile* file, SBmpHeader& h)
{
	const char* name = file->getFileName();
	std::uint8_t raw[kHeaderSize];
	if (!file->seek(0) || file->read(raw, kFileHeaderSize + 4) != static_cast<int>(kFileHeaderSize + 4) ||
		le16(raw) != 0x4D42)
		return false;
	h.InfoSize = le32(raw + 14);
	if (h.InfoSize == kCoreInfoSize)
	{
		os::Printer::log("BMP info header of 12 bytes (OS/2 1.x) not supported", name, ELL_ERROR);
		return false;
	}
	if (h.InfoSize < 40)
	{
		os::Printer::logf(ELL_ERROR, "%s: BMP info header size %u not supported", name, h.InfoSize);
		return false;
	}
	if (file->read(raw + 18, kHeaderSize - 18) != static_cast<int>(kHeaderSize - 18))
		return false;
	h.FileSize = le32(raw + 2);
	h.DataOffset = le32(raw + 10);
	h.Width = le32(raw + 18);
	const std::int32_t height = static_cast<std::int32_t>(le32(raw + 22));
	h.BitsPerPixel = le16(raw + 28);
	h.Compression = le32(raw + 30);
	h.DataSize = le32(raw + 34);
	if (h.Compression >= 4 || (h.InfoSize == kOs2InfoSize && h.Compression == BI_BITFIELDS))
	{
		os::Printer::log("Compression mode not supported.", ELL_ERROR);
		return false;
	}
	h.TopDown = height < 0;
	h.Height = h.TopDown ? (height == INT32_MIN ? 0u : static_cast<std::uint32_t>(-height)) : static_cast<std::uint32_t>(height);
	const bool rle = h.Compression == BI_RLE8 || h.Compression == BI_RLE4;
	if (h.Width == 0 || h.Height == 0 || h.Width > kMaxSide || h.Height > kMaxSide ||
		std::uint64_t(h.Width) * h.Height > kMaxBmpPixels || (rle && h.BitsPerPixel != (h.Compression == BI_RLE8 ? 8u : 4u)))
	{
		os::Printer::log("BMP header not usable", name, ELL_ERROR);
		return false;
	}
	if (std::uint64_t(kFileHeaderSize) + h.InfoSize > h.DataOffset)
	{
		os::Printer::logf(ELL_ERROR, "%s: BMP info header of %u bytes runs past the pixel data at %u", name, h.InfoSize,
						  h.DataOffset);
		return false;
	}
	if (h.DataOffset > static_cast<std::uint32_t>(std::max(0, file->getSize())))
	{
		os::Printer::log("BMP data offset past the end of the file", name, ELL_ERROR);
		return false;
	}
	return true;
}

//! Reads the palette (whole 4-byte entries from the end of the info header up to the pixel data)
//! or the bit-field masks (inside an info header of 52 bytes and more, else right after it).
bool readColours(io::IReadFile* file, const SBmpHeader& h, SBmpColours& c)
{
	const std::uint32_t afterInfo = kFileHeaderSize + h.InfoSize;
	if (h.BitsPerPixel <= 8)
	{
		c.PaletteEntries = std::min((h.DataOffset - afterInfo) / 4, 1u << h.BitsPerPixel);
		const int bytes = static_cast<int>(c.PaletteEntries * 4);
		return bytes == 0 || (file->seek(static_cast<int>(afterInfo)) && file->read(c.Palette, bytes) == bytes);
	}
	if (h.Compression != BI_BITFIELDS)
		return true;
	// Without the masks among its fields, a 40-byte header is followed by three (or four).
	c.MaskCount = h.InfoSize >= kAlphaMaskInInfoSize ? 4
				  : h.InfoSize >= kMasksInInfoSize	 ? 3
													 : std::min((h.DataOffset - kHeaderSize) / 4, 4u);
	std::uint8_t raw[16];
	const int bytes = static_cast<int>(c.MaskCount * 4);
	if (!file->seek(static_cast<int>(kHeaderSize)) || file->read(raw, bytes) != bytes)
		return false;
	for (std::uint32_t i = 0; i < c.MaskCount; ++i)
		c.Masks[i] = le32(raw + 4 * i);
	return true;
}

//! Decodes RLE8 (bits 8) or RLE4 (bits 4) into rows of rowLength bytes; stops at the end of
//! either buffer, so a damaged stream leaves the rest of the image zero. Answers whether any run
//! had to be cut at the end of its row or of the image.
bool decodeRle(const std::uint8_t* in, std::size_t inSize, std::uint32_t bits, std::uint8_t* out,
			   std::uint32_t rowLength, std::uint32_t width, std::uint32_t height)
{
	std::size_t pos = 0;
	std::uint32_t x = 0, y = 0; // in pixels
	bool cut = false;
	auto put = [&](std::uint8_t value) {
		if (x >= width || y >= height)
		{
			cut = true;
			return;
		}
		std::uint8_t* row = out + std::size_t(y) * rowLength;
		if (bits == 8)
			row[x] = value;
		else
		{
			const std::uint32_t shift = (x & 1) ? 0 : 4;
			row[x >> 1] = static_cast<std::uint8_t>((row[x >> 1] & ~(0xF << shift)) | (value & 0xF) << shift);
		}
		++x;
	};
	while (pos + 2 <= inSize && y < height)
	{
		const std::uint8_t count = in[pos], value = in[pos + 1];
		pos += 2;
		if (count > 0)
		{
			// A 4-bit run alternates its two nibbles from its own first pixel, high first.
			for (std::uint32_t i = 0; i < count; ++i)
				put(bits == 8 ? value : ((i & 1) ? value & 0xF : value >> 4));
			continue;
		}
		if (value == 0)
		{
			x = 0;
			++y;
		}
		else if (value == 1)
			return cut;
		else if (value == 2)
		{
			if (pos + 2 > inSize)
				break;
			// Past the row or the image a delta only cuts what follows.
			x = std::min(x + in[pos], width);
			y = std::min(y + in[pos + 1], height);
			pos += 2;
		}
		else
		{
			const std::size_t bytes = bits == 8 ? value : (value + 1u) / 2u;
			for (std::uint32_t i = 0; i < value; ++i)
			{
				const std::size_t at = pos + (bits == 8 ? i : i / 2);
				if (at >= inSize)
					return cut;
				put(bits == 8 ? in[at] : ((i & 1) ? in[at] & 0xF : in[at] >> 4));
			}
			pos += bytes;
			pos += pos & 1; // absolute runs end on a 16-bit boundary
		}
	}
	// After the last row only an end of line or of the bitmap may follow.
	return cut || (y >= height && pos + 2 <= inSize && !(in[pos] == 0 && in[pos + 1] <= 1));
}

//! Reads the pixel data and, for RLE files, decodes them, into rows of rowLength bytes; false
//! (with a log line) when the file holds less than the image needs.
bool readPixels(io::IReadFile* file, const SBmpHeader& h, std::uint32_t rowLength, std::vector<std::uint8_t>& data)
{
	const char* name = file->getFileName();
	const std::uint32_t left = static_cast<std::uint32_t>(file->getSize() - std::int64_t(h.DataOffset));
	const std::uint32_t dataSize = h.DataSize != 0 ? std::min(h.DataSize, left) : left;
	data.assign((dataSize + 3u) & ~3u, 0);
	if (!file->seek(static_cast<int>(h.DataOffset)) || file->read(data.data(), dataSize) != static_cast<int>(dataSize))
		return false;
	const std::size_t imageBytes = std::size_t(rowLength) * h.Height;
	if (h.Compression == BI_RLE8 || h.Compression == BI_RLE4)
	{
		std::vector<std::uint8_t> decoded(imageBytes, 0);
		if (decodeRle(data.data(), dataSize, h.BitsPerPixel, decoded.data(), rowLength, h.Width, h.Height))
			os::Printer::log("BMP run-length data run past a row or the image; cut there", name, ELL_WARNING);
		data.swap(decoded);
		return true;
	}
	if (data.size() < imageBytes)
	{
		os::Printer::log("BMP pixel data truncated", name, ELL_ERROR);
		return false;
	}
	return true;
}

void forceAlpha16(std::uint8_t* data, std::size_t rowLength, std::uint32_t width, std::uint32_t height, std::uint16_t mask)
{
	for (std::uint32_t y = 0; y < height; ++y)
		for (std::uint32_t x = 0; x < width; ++x)
		{
			std::uint8_t* p = data + y * rowLength + x * 2;
			const std::uint16_t v = static_cast<std::uint16_t>(le16(p) | mask);
			p[0] = static_cast<std::uint8_t>(v);
			p[1] = static_cast<std::uint8_t>(v >> 8);
		}
}

void forceAlpha32(std::uint8_t* data, std::size_t rowLength, std::uint32_t width, std::uint32_t height, std::uint32_t mask)
{
	for (std::uint32_t y = 0; y < height; ++y)
		for (std::uint32_t x = 0; x < width; ++x)
		{
			std::uint8_t* p = data + y * rowLength + x * 4;
			const std::uint32_t v = le32(p) | mask;
			for (int i = 0; i < 4; ++i)
				p[i] = static_cast<std::uint8_t>(v >> (8 * i));
		}
}

//! Whether any pixel has a bit of mask set (most writers leave an unused fourth byte 0).
bool anyBitSet(const std::uint8_t* data, std::size_t rowLength, std::uint32_t width, std::uint32_t height,
			   std::uint32_t mask)
{
	for (std::uint32_t y = 0; y < height; ++y)
		for (std::uint32_t x = 0; x < width; ++x)
			if (le32(data + y * rowLength + x * 4) & mask)
				return true;
	return false;
}

//! 1, 4 and 8 bits: the palette made opaque, as R5G5B5A1; indices past the file's palette are
//! opaque black.
boost::intrusive_ptr<CImage> decodeIndexed(const SBmpHeader& h, const std::uint8_t* data, std::uint32_t rowLength,
										   SBmpColours& c)
{
	std::uint16_t palette[256];
	std::fill_n(palette, 256, std::uint16_t(0x0001));
	for (std::uint32_t i = 0; i < c.PaletteEntries; ++i)
		c.Palette[i * 4 + 3] = 0xFF;
	if (c.PaletteEntries > 0 &&
		!pixel_format::convert(B8G8R8A8, c.Palette, 0, R5G5B5A1, palette, 0, c.PaletteEntries, 1, false))
		return nullptr;
	boost::intrusive_ptr<CImage> image = new CImage(R5G5B5A1, core::dimension2d<int>(int(h.Width), int(h.Height)));
	if (image->getData() == nullptr ||
		!pixel_format::unpackPalettized(data, rowLength, static_cast<std::uint8_t>(h.BitsPerPixel), R5G5B5A1, palette,
										image->getData(), image->getPitch(), h.Width, h.Height, !h.TopDown))
		return nullptr;
	return image;
}

//! 16, 24 and 32 bits, with or without bit fields. Alpha the file does not give is made opaque.
boost::intrusive_ptr<CImage> decodeDirect(const SBmpHeader& h, std::uint8_t* data, std::uint32_t rowLength,
										  const SBmpColours& c)
{
	const std::uint32_t red = c.Masks[0], green = c.Masks[1], blue = c.Masks[2];
	const bool bitFields = h.Compression == BI_BITFIELDS;
	E_PIXEL_FORMAT source = UNKNOWN, target = UNKNOWN;
	if (h.BitsPerPixel == 16)
	{
		std::uint32_t alphaMask = 0x8000;
		bool force = true;
		source = A1R5G5B5;
		target = R5G5B5A1;
		if (bitFields)
		{
			alphaMask = ~(red | green | blue) & 0xFFFFu;
			force = c.MaskCount < 4 || c.Masks[3] != alphaMask;
			source = pixel_format::getFormat(red, green, blue, alphaMask);
			if (source == UNKNOWN || pixel_format::getDesc(source).BitsPerPixel != 16)
			{
				os::Printer::log("BMP format not supported", ELL_ERROR);
				return nullptr;
			}
			target = source == A1R5G5B5 ? R5G5B5A1 : source == A4R4G4B4 ? R4G4B4A4 : source;
		}
		if (force)
			forceAlpha16(data, rowLength, h.Width, h.Height, static_cast<std::uint16_t>(alphaMask));
	}
	else if (h.BitsPerPixel == 24)
	{
		source = B8G8R8;
		target = R8G8B8;
	}
	else if (bitFields)
	{
		const std::uint32_t alphaMask = ~(red | green | blue);
		source = target = pixel_format::getFormat(red, green, blue, alphaMask);
		if (source == UNKNOWN || pixel_format::getDesc(source).BitsPerPixel != 32)
		{
			os::Printer::log("BMP format not supported", ELL_ERROR);
			return nullptr;
		}
		// Without a fourth mask the bits outside the colours are alpha only when some pixel uses them.
		const bool unusedAlpha = c.MaskCount >= 4 ? c.Masks[3] != alphaMask
												  : !anyBitSet(data, rowLength, h.Width, h.Height, alphaMask);
		if (unusedAlpha && alphaMask != 0)
			forceAlpha32(data, rowLength, h.Width, h.Height, alphaMask);
	}
	else
	{
		source = target = B8G8R8A8;
		// A fourth byte of 0 everywhere is the usual "unused", not a transparent image.
		if (!anyBitSet(data, rowLength, h.Width, h.Height, 0xFF000000u))
			forceAlpha32(data, rowLength, h.Width, h.Height, 0xFF000000u);
	}
	boost::intrusive_ptr<CImage> image = new CImage(target, core::dimension2d<int>(int(h.Width), int(h.Height)));
	if (image->getData() == nullptr || !pixel_format::convert(source, data, rowLength, target, image->getData(),
															   image->getPitch(), h.Width, h.Height, !h.TopDown))
		return nullptr;
	return image;
}
} // namespace

template <>
bool CImageLoaderBMP::isALoadableFileExtension(const char* fileName) const
{
	return image_file::contains(fileName, ".bmp") || image_file::contains(fileName, ".BMP");
}

template <>
bool CImageLoaderBMP::isALoadableFileFormat(io::IReadFile* file) const
{
	std::uint8_t magic[2];
	return file != nullptr && file->read(magic, 2) == 2 && magic[0] == 'B' && magic[1] == 'M';
}

template <>
boost::intrusive_ptr<CImage> CImageLoaderBMP::loadImage(io::IReadFile* file) const
{
	SBmpHeader h;
	if (file == nullptr || !readHeader(file, h))
		return nullptr;
	const std::uint32_t bits = h.BitsPerPixel;
	if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
		return nullptr;
	SBmpColours colours;
	if (!readColours(file, h, colours))
	{
		os::Printer::log("BMP palette or bit fields truncated", file->getFileName(), ELL_ERROR);
		return nullptr;
	}
	const std::uint32_t rowLength = ((h.Width * bits + 7u) / 8u + 3u) & ~3u;
	std::vector<std::uint8_t> data;
	if (!readPixels(file, h, rowLength, data))
		return nullptr;
	return bits <= 8 ? decodeIndexed(h, data.data(), rowLength, colours) : decodeDirect(h, data.data(), rowLength, colours);
}

IImageLoader* createImageLoaderBMP() { return new CImageLoaderBMP(); }

} // namespace video
} // namespace lumora
