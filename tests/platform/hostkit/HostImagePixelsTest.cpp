/*
 * Builds small PNG files by hand to check that the decoder turns down oversized pictures, then
 * encodes and decodes a real 2 by 2 image to show that ordinary ones still pass.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <zlib.h>

#include "hostui/HostImagePixels.h"

namespace
{

// PNG stores its numbers with the highest byte first, whatever the byte order of the machine.
void appendBE32(std::string& out, std::uint32_t v)
{
	for (int shift = 24; shift >= 0; shift -= 8)
		out += char((v >> shift) & 0xFF);
}

void appendChunk(std::string& out, const char* type, const std::string& data)
{
	appendBE32(out, std::uint32_t(data.size()));
	const std::string body = std::string(type, 4) + data;
	out += body;
	// The checksum covers the type and the data but not the length, which is why those two are
	// joined first.
	appendBE32(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// A PNG whose header claims the size given and whose pixel data is missing.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height)
{
	std::string png("\x89PNG\r\n\x1a\n", 8);
	std::string header;
	appendBE32(header, width);
	appendBE32(header, height);
	// The explicit length keeps the zero bytes, at which a plain literal would stop.
	header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
	appendChunk(png, "IHDR", header);
	appendChunk(png, "IEND", "");
	return png;
}

TEST(HostImagePixels, APictureClaimingAHugeSizeIsRefusedBeforeItsPixelsAreAllocated)
{
	// The last two sizes are small in area but long on one side.
	for (const auto& size : {std::pair<std::uint32_t, std::uint32_t>{100000, 100000}, {4097, 1}, {1, 4097}})
		EXPECT_EQ(nullptr, host::DecodeHostImagePixels("huge.png", pngHeaderOnly(size.first, size.second)))
			<< size.first << "x" << size.second;

	// Two by two pixels at 4 bytes each make the 16 bytes.
	const host::HostImageRef small = host::MakeHostPixelImage("small", 2, 2, std::vector<unsigned char>(16, 0x7F));
	std::string png;
	ASSERT_TRUE(small && host::EncodeHostImagePng(*small, png));
	const host::HostImageRef back = host::DecodeHostImagePixels("small.png", png);
	ASSERT_NE(nullptr, back);
	EXPECT_EQ(2.0, back->width);
}

} // namespace
