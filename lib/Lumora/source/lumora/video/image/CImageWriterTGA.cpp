/*
 * Writes an image as an uncompressed TGA file in one forward pass: an 18-byte header, the rows
 * from top to bottom, then a fixed footer. The source's bits per pixel pick the file format, and
 * each row is converted into a one-row buffer before it is written. A failed conversion or short
 * write returns false and leaves what was already written in the file.
 */
#include "lumora/video/image/CImageFileWriter.h"

#include <vector>

#include "lumora/io/IWriteFile.h"
#include "lumora/video/CImage.h"
#include "lumora/video/PixelConversion.h"
#include "lumora/video/image/ImageFileRead.h"

namespace lumora
{
namespace video
{

template <>
bool CImageWriterTGA::isAWriteableFileExtension(const char* fileName) const
{
	return image_file::contains(fileName, ".tga") || image_file::contains(fileName, ".TGA");
}

template <>
bool CImageWriterTGA::writeImage(io::IWriteFile* file, const boost::intrusive_ptr<CImage>& image, std::uint32_t) const
{
	if (file == nullptr || !image || image->getData() == nullptr || image->getWidth() > 0xFFFF ||
		image->getHeight() > 0xFFFF)
		return false;
	const std::uint32_t width = static_cast<std::uint32_t>(image->getWidth());
	const std::uint32_t height = static_cast<std::uint32_t>(image->getHeight());
	std::uint8_t header[18] = {};
	header[2] = 2;
	// Width and height are 16-bit little-endian fields, hence the 0xFFFF limit above: a width of
	// 300 (0x012C) is stored as 0x2C, 0x01.
	header[12] = static_cast<std::uint8_t>(width);
	header[13] = static_cast<std::uint8_t>(width >> 8);
	header[14] = static_cast<std::uint8_t>(height);
	header[15] = static_cast<std::uint8_t>(height >> 8);
	E_PIXEL_FORMAT format = B8G8R8A8;
	header[16] = 32;
	// Bit 0x20 marks the top row as first, which matches the loop below; the 16-bit case adds 1
	// for its single alpha bit.
	header[17] = 0x20;
	switch (pixel_format::getDesc(image->getFormat()).BitsPerPixel)
	{
	case 16: format = A1R5G5B5; header[16] = 16; header[17] = 0x21; break;
	case 24: format = B8G8R8; header[16] = 24; break;
	default: break;
	}
	if (file->write(header, 18) != 18)
		return false;
	std::vector<std::uint8_t> row(pixel_format::computePitch(format, width));
	const std::uint8_t* source = static_cast<const std::uint8_t*>(image->getData());
	for (std::uint32_t y = 0; y < height; ++y)
	{
		// Only one row is converted per call, so the target pitch of 0 is not needed to step; the
		// source steps by the image's own pitch.
		if (!pixel_format::convert(image->getFormat(), source + std::size_t(y) * image->getPitch(), image->getPitch(),
								   format, row.data(), 0, width, 1, false) ||
			file->write(row.data(), static_cast<unsigned>(row.size())) != static_cast<int>(row.size()))
			return false;
	}
	static const std::uint8_t footer[26] = {0, 0, 0, 0, 0, 0, 0, 0, 'T', 'R', 'U', 'E', 'V', 'I', 'S', 'I', 'O',
											'N', '-', 'X', 'F', 'I', 'L', 'E', '.', 0};
	return file->write(footer, sizeof(footer)) == static_cast<int>(sizeof(footer));
}

IImageWriter* createImageWriterTGA() { return new CImageWriterTGA(); }

} // namespace video
} // namespace lumora
