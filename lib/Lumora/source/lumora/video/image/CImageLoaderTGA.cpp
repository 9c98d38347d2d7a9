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
constexpr int kFooterSize = 26;
const char kSignature[] = "TRUEVISION-XFILE.";

//! Decodes run-length packets into out; false when the input ends first. A packet that passes
//! the end of the image is cut there.
bool decodeRle(io::IReadFile* file, std::uint8_t* out, std::size_t size, std::uint32_t pixelBytes)
{
	std::size_t filled = 0;
	std::uint8_t pixel[4];
	while (filled < size)
	{
		std::uint8_t header;
		if (file->read(&header, 1) != 1)
			return false;
		const std::size_t count = (header & 0x7Fu) + 1u;
		if (header & 0x80)
		{
			if (file->read(pixel, pixelBytes) != static_cast<int>(pixelBytes))
				return false;
			for (std::size_t i = 0; i < count && filled < size; ++i, filled += pixelBytes)
				std::memcpy(out + filled, pixel, pixelBytes);
			continue;
		}
		const std::size_t bytes = std::min(count * pixelBytes, size - filled);
		if (file->read(out + filled, static_cast<unsigned>(bytes)) != static_cast<int>(bytes))
			return false;
		filled += bytes;
		if (bytes < count * pixelBytes && !file->seek(static_cast<int>(count * pixelBytes - bytes), true))
			return false;
	}
	return true;
}
//! Sets the alpha bit of every 16-bit pixel: a file without attribute bits has no alpha.
void makeOpaque16(std::uint8_t* data, std::size_t pixels)
{
	for (std::size_t i = 0; i < pixels; ++i)
		data[i * 2 + 1] |= 0x80;
}
//! Reverses the pixels of every row: the file's first column is its right one.
void mirrorRows(std::uint8_t* data, std::uint32_t width, std::uint32_t height, std::uint32_t pixelBytes)
{
	for (std::uint32_t y = 0; y < height; ++y)
	{
		std::uint8_t* left = data + std::size_t(y) * width * pixelBytes;
		std::uint8_t* right = left + std::size_t(width - 1) * pixelBytes;
		for (; left < right; left += pixelBytes, right -= pixelBytes)
			std::swap_ranges(left, left + pixelBytes, right);
	}
}
} // namespace

template <>
bool CImageLoaderTGA::isALoadableFileExtension(const char* fileName) const
{
	return image_file::contains(fileName, ".tga") || image_file::contains(fileName, ".TGA");
}

template <>
bool CImageLoaderTGA::isALoadableFileFormat(io::IReadFile* file) const
{
	if (file == nullptr || file->getSize() < kFooterSize)
		return false;
	char footer[kFooterSize];
	return file->seek(file->getSize() - kFooterSize) && file->read(footer, kFooterSize) == kFooterSize &&
		   std::memcmp(footer + 8, kSignature, sizeof(kSignature)) == 0;
}

template <>
boost::intrusive_ptr<CImage> CImageLoaderTGA::loadImage(io::IReadFile* file) const
{
	if (file == nullptr)
		return nullptr;
	const char* name = file->getFileName();
	std::uint8_t h[18];
	if (!file->seek(0) || file->read(h, 18) != 18)
	{
		os::Printer::log("TGA header truncated", name, ELL_ERROR);
		return nullptr;
	}
	const std::uint32_t colourMapBytes = h[1] != 0 ? image_file::le16(h + 5) * ((h[7] + 7u) / 8u) : 0;
	if (!file->seek(static_cast<int>(h[0] + colourMapBytes), true))
		return nullptr;
	const std::uint32_t width = image_file::le16(h + 12), height = image_file::le16(h + 14);
	E_PIXEL_FORMAT source, target;
	switch (h[16])
	{
	case 32: source = target = B8G8R8A8; break;
	case 24: source = B8G8R8; target = R8G8B8; break;
	case 16: source = target = A1R5G5B5; break;
	default: os::Printer::log("Unsupported TGA format", name, ELL_ERROR); return nullptr;
	}
	const std::uint8_t type = h[2];
	if (type != 2 && type != 10)
	{
		os::Printer::log("Unsupported TGA file type", name, ELL_ERROR);
		return nullptr;
	}
	const std::uint32_t pixelBytes = h[16] / 8u;
	const std::size_t bytes = std::size_t(width) * height * pixelBytes;
	const std::int64_t left = static_cast<std::int64_t>(file->getSize()) - file->getPos();
	// A run-length packet of one pixel gives at most 128 pixels, so the file bounds the image.
	if (width == 0 || height == 0 || left <= 0 || (type == 2 && static_cast<std::int64_t>(bytes) > left) ||
		static_cast<std::int64_t>(bytes) > left * 128)
	{
		os::Printer::log("TGA pixel data truncated", name, ELL_ERROR);
		return nullptr;
	}
	boost::intrusive_ptr<CImage> image = new CImage(target, core::dimension2d<int>(int(width), int(height)));
	if (image->getData() == nullptr)
		return nullptr;
	// Descriptor bit 0x20: the first stored row is the top one; 0x10: the first column is the right one.
	const bool flip = (h[17] & 0x20) == 0;
	const bool mirror = (h[17] & 0x10) != 0;
	const bool opaque16 = pixelBytes == 2 && (h[17] & 0x0F) == 0;
	if (type == 2)
	{
		if (file->read(image->getData(), static_cast<unsigned>(bytes)) != static_cast<int>(bytes))
		{
			os::Printer::log("TGA pixel data truncated", name, ELL_ERROR);
			return nullptr;
		}
		if (opaque16)
			makeOpaque16(static_cast<std::uint8_t*>(image->getData()), std::size_t(width) * height);
		if (mirror)
			mirrorRows(static_cast<std::uint8_t*>(image->getData()), width, height, pixelBytes);
		// Converting in place cannot turn rows over, so a flipped file goes through a copy.
		if (!flip && source == target)
			return image;
		std::vector<std::uint8_t> rows(static_cast<std::uint8_t*>(image->getData()),
									   static_cast<std::uint8_t*>(image->getData()) + bytes);
		if (!pixel_format::convert(source, rows.data(), 0, target, image->getData(), 0, width, height, flip))
			return nullptr;
		return image;
	}
	std::vector<std::uint8_t> decoded(bytes);
	if (!decodeRle(file, decoded.data(), bytes, pixelBytes))
	{
		os::Printer::log("TGA run-length data truncated", name, ELL_ERROR);
		return nullptr;
	}
	if (opaque16)
		makeOpaque16(decoded.data(), std::size_t(width) * height);
	if (mirror)
		mirrorRows(decoded.data(), width, height, pixelBytes);
	if (!pixel_format::convert(source, decoded.data(), 0, target, image->getData(), 0, width, height, flip))
		return nullptr;
	return image;
}

IImageLoader* createImageLoaderTGA() { return new CImageLoaderTGA(); }

} // namespace video
} // namespace lumora
