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

constexpr std::uint32_t kHeaderSize = 54;
constexpr std::int32_t kMaxSide = 0x8000;

struct SBmpHeader
{
	std::uint32_t FileSize, DataOffset, Width, BitsPerPixel, Compression, DataSize;
	std::int32_t Height;
};

//! Decodes RLE8 (bits 8) or RLE4 (bits 4) into rows of rowLength bytes; stops at the end of
//! either buffer, so a damaged stream leaves the rest of the image zero.
void decodeRle(const std::uint8_t* in, std::size_t inSize, std::uint32_t bits, std::uint8_t* out,
			   std::uint32_t rowLength, std::uint32_t width, std::uint32_t height)
{
	std::size_t pos = 0;
	std::uint32_t x = 0, y = 0; // in pixels
	auto put = [&](std::uint8_t value) {
		if (x >= width || y >= height)
			return;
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
			for (std::uint32_t i = 0; i < count; ++i)
				put(bits == 8 ? value : ((x & 1) ? value & 0xF : value >> 4));
			continue;
		}
		if (value == 0)
		{
			x = 0;
			++y;
		}
		else if (value == 1)
			return;
		else if (value == 2)
		{
			if (pos + 2 > inSize)
				return;
			x += in[pos];
			y += in[pos + 1];
			pos += 2;
		}
		else
		{
			const std::size_t bytes = bits == 8 ? value : (value + 1u) / 2u;
			for (std::uint32_t i = 0; i < value; ++i)
			{
				const std::size_t at = pos + (bits == 8 ? i : i / 2);
				if (at >= inSize)
					return;
				put(bits == 8 ? in[at] : ((i & 1) ? in[at] & 0xF : in[at] >> 4));
			}
			pos += bytes;
			pos += pos & 1; // absolute runs end on a 16-bit boundary
		}
	}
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
	if (file == nullptr)
		return nullptr;
	const char* name = file->getFileName();
	std::uint8_t raw[kHeaderSize];
	if (!file->seek(0) || file->read(raw, kHeaderSize) != static_cast<int>(kHeaderSize) || le16(raw) != 0x4D42)
		return nullptr;
	SBmpHeader h{le32(raw + 2), le32(raw + 10), le32(raw + 18), le16(raw + 28), le32(raw + 30), le32(raw + 34),
				 static_cast<std::int32_t>(le32(raw + 22))};
	if (h.Compression >= 4)
	{
		os::Printer::log("Compression mode not supported.", ELL_ERROR);
		return nullptr;
	}
	const std::int32_t width = static_cast<std::int32_t>(h.Width);
	const bool topDown = h.Height < 0;
	const std::int32_t height = topDown ? (h.Height == INT32_MIN ? 0 : -h.Height) : h.Height;
	const std::uint32_t bits = h.BitsPerPixel;
	const bool rle = h.Compression == 1 || h.Compression == 2;
	if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || h.DataOffset < kHeaderSize ||
		(rle && bits != (h.Compression == 1 ? 8u : 4u)))
	{
		os::Printer::log("BMP header not usable", name, ELL_ERROR);
		return nullptr;
	}
	if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
		return nullptr;

	const std::int64_t fileSize = file->getSize();
	if (h.DataOffset > fileSize)
	{
		os::Printer::log("BMP data offset past the end of the file", name, ELL_ERROR);
		return nullptr;
	}
	// Palette or bit-field masks: whole 4-byte entries between the header and the data.
	std::vector<std::uint8_t> extra((h.DataOffset - kHeaderSize) & ~3u);
	if (!extra.empty() && file->read(extra.data(), static_cast<unsigned>(extra.size())) != static_cast<int>(extra.size()))
		return nullptr;

	std::uint32_t dataSize = h.DataSize != 0 ? h.DataSize : static_cast<std::uint32_t>(fileSize - h.DataOffset);
	dataSize = std::min<std::uint32_t>(dataSize, static_cast<std::uint32_t>(fileSize - h.DataOffset));
	std::vector<std::uint8_t> data((dataSize + 3u) & ~3u, 0);
	if (!file->seek(static_cast<int>(h.DataOffset)) ||
		file->read(data.data(), dataSize) != static_cast<int>(dataSize))
		return nullptr;

	const std::uint32_t rowLength = ((static_cast<std::uint32_t>(width) * bits + 7u) / 8u + 3u) & ~3u;
	const std::size_t imageBytes = std::size_t(rowLength) * static_cast<std::uint32_t>(height);
	if (rle)
	{
		std::vector<std::uint8_t> decoded(imageBytes, 0);
		decodeRle(data.data(), dataSize, bits, decoded.data(), rowLength, static_cast<std::uint32_t>(width),
				  static_cast<std::uint32_t>(height));
		data.swap(decoded);
	}
	else if (data.size() < imageBytes)
	{
		os::Printer::log("BMP pixel data truncated", name, ELL_ERROR);
		return nullptr;
	}

	const core::dimension2d<int> size(width, height);
	const bool flip = !topDown;
	const std::uint32_t w = static_cast<std::uint32_t>(width), hh = static_cast<std::uint32_t>(height);
	if (bits <= 8)
	{
		// A full palette for every index value; entries the file lacks stay opaque black.
		std::uint16_t palette[256];
		std::fill_n(palette, 256, std::uint16_t(0x0001));
		if (bits == 1)
			palette[1] = 0xFFFF;
		else
		{
			const std::uint32_t entries = std::min<std::uint32_t>(static_cast<std::uint32_t>(extra.size() / 4), 1u << bits);
			for (std::uint32_t i = 0; i < entries; ++i)
				extra[i * 4 + 3] = 0xFF;
			if (entries > 0)
				pixel_format::convert(B8G8R8A8, extra.data(), 0, R5G5B5A1, palette, 0, entries, 1, false);
		}
		boost::intrusive_ptr<CImage> image = new CImage(R5G5B5A1, size);
		if (image->getData() == nullptr ||
			!pixel_format::unpackPalettized(data.data(), rowLength, static_cast<std::uint8_t>(bits), R5G5B5A1, palette,
											image->getData(), image->getPitch(), w, hh, flip))
			return nullptr;
		return image;
	}

	E_PIXEL_FORMAT source = UNKNOWN, target = UNKNOWN;
	const std::uint32_t maskCount = std::min<std::uint32_t>(static_cast<std::uint32_t>(extra.size() / 4), 4u);
	const std::uint32_t red = maskCount > 0 ? le32(extra.data()) : 0;
	const std::uint32_t green = maskCount > 1 ? le32(extra.data() + 4) : 0;
	const std::uint32_t blue = maskCount > 2 ? le32(extra.data() + 8) : 0;
	if (bits == 16)
	{
		std::uint32_t alphaMask = 0x8000;
		bool force = true;
		if (h.Compression == 3)
		{
			alphaMask = ~(red | green | blue) & 0xFFFFu;
			force = maskCount < 4 || le32(extra.data() + 12) != alphaMask;
			source = pixel_format::getFormat(red, green, blue, alphaMask);
			if (source == UNKNOWN || pixel_format::getDesc(source).BitsPerPixel != 16)
			{
				os::Printer::log("BMP format not supported", ELL_ERROR);
				return nullptr;
			}
			target = source == A1R5G5B5 ? R5G5B5A1 : source == A4R4G4B4 ? R4G4B4A4 : source;
		}
		else
		{
			source = A1R5G5B5;
			target = R5G5B5A1;
		}
		if (force)
			forceAlpha16(data.data(), rowLength, w, hh, static_cast<std::uint16_t>(alphaMask));
	}
	else if (bits == 24)
	{
		source = B8G8R8;
		target = R8G8B8;
	}
	else
	{
		source = target = B8G8R8A8;
		if (h.Compression == 3)
		{
			const std::uint32_t alphaMask = ~(red | green | blue);
			source = target = pixel_format::getFormat(red, green, blue, alphaMask);
			if (source == UNKNOWN || pixel_format::getDesc(source).BitsPerPixel != 32)
			{
				os::Printer::log("BMP format not supported", ELL_ERROR);
				return nullptr;
			}
			if (maskCount >= 4 && le32(extra.data() + 12) != alphaMask && alphaMask != 0)
				forceAlpha32(data.data(), rowLength, w, hh, alphaMask);
		}
	}
	boost::intrusive_ptr<CImage> image = new CImage(target, size);
	if (image->getData() == nullptr ||
		!pixel_format::convert(source, data.data(), rowLength, target, image->getData(), image->getPitch(), w, hh, flip))
		return nullptr;
	return image;
}

IImageLoader* createImageLoaderBMP() { return new CImageLoaderBMP(); }

} // namespace video
} // namespace lumora
