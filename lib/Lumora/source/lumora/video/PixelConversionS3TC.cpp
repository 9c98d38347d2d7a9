// Decoding of S3TC (DXT1, DXT3, DXT5) blocks into 8-bit RGBA pixels, for the textures the GL cannot
// take compressed.
#include "lumora/video/PixelConversion.h"

#include <cstring>

namespace lumora
{
namespace video
{
namespace pixel_format
{
namespace detail
{
namespace
{
std::uint32_t read16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8); }

std::uint32_t read32(const std::uint8_t* p) { return read16(p) | (read16(p + 2) << 16); }

// An R5G6B5 endpoint widened to 8 bits per channel by repeating its top bits.
void expand565(std::uint32_t c, std::uint8_t* rgb)
{
	const std::uint32_t r = (c >> 11) & 0x1F, g = (c >> 5) & 0x3F, b = c & 0x1F;
	rgb[0] = static_cast<std::uint8_t>((r << 3) | (r >> 2));
	rgb[1] = static_cast<std::uint8_t>((g << 2) | (g >> 4));
	rgb[2] = static_cast<std::uint8_t>((b << 3) | (b >> 2));
}

// The four colours of a colour block. Three-colour mode (first endpoint not above the second) is
// only DXT1's; its fourth entry is black, transparent for the RGBA variant.
void colourTable(const std::uint8_t* block, bool allowThreeColours, bool transparentBlack, std::uint8_t (&table)[4][4])
{
	const std::uint32_t c0 = read16(block), c1 = read16(block + 2);
	expand565(c0, table[0]);
	expand565(c1, table[1]);
	table[0][3] = table[1][3] = 255;
	const bool four = !allowThreeColours || c0 > c1;
	for (int k = 0; k < 3; ++k)
	{
		const std::uint32_t a = table[0][k], b = table[1][k];
		table[2][k] = static_cast<std::uint8_t>(four ? (2 * a + b) / 3 : (a + b) / 2);
		table[3][k] = static_cast<std::uint8_t>(four ? (a + 2 * b) / 3 : 0);
	}
	table[2][3] = 255;
	table[3][3] = (four || !transparentBlack) ? 255 : 0;
}

// The eight alphas of a DXT5 alpha block.
void alphaTable(std::uint32_t a0, std::uint32_t a1, std::uint8_t (&table)[8])
{
	table[0] = static_cast<std::uint8_t>(a0);
	table[1] = static_cast<std::uint8_t>(a1);
	if (a0 > a1)
		for (std::uint32_t i = 2; i < 8; ++i)
			table[i] = static_cast<std::uint8_t>(((8 - i) * a0 + (i - 1) * a1) / 7);
	else
	{
		for (std::uint32_t i = 2; i < 6; ++i)
			table[i] = static_cast<std::uint8_t>(((6 - i) * a0 + (i - 1) * a1) / 5);
		table[6] = 0;
		table[7] = 255;
	}
}

// The 16 texels of one block, row by row.
void decodeBlock(E_PIXEL_FORMAT format, const std::uint8_t* block, std::uint8_t (&texels)[16][4])
{
	const bool dxt1 = format == COMPRESSED_RGB_S3TC_DXT1 || format == COMPRESSED_RGBA_S3TC_DXT1;
	const std::uint8_t* colour = dxt1 ? block : block + 8;
	std::uint8_t table[4][4];
	colourTable(colour, dxt1, format == COMPRESSED_RGBA_S3TC_DXT1, table);
	const std::uint32_t indices = read32(colour + 4);
	for (int t = 0; t < 16; ++t)
		std::memcpy(texels[t], table[(indices >> (2 * t)) & 3u], 4);
	if (format == COMPRESSED_RGBA_S3TC_DXT3)
		for (int t = 0; t < 16; ++t)
		{
			const std::uint32_t nibble = (block[t / 2] >> (4 * (t & 1))) & 0xFu;
			texels[t][3] = static_cast<std::uint8_t>(nibble * 17u);
		}
	else if (format == COMPRESSED_RGBA_S3TC_DXT5)
	{
		std::uint8_t alphas[8];
		alphaTable(block[0], block[1], alphas);
		std::uint64_t bits = 0;
		for (int k = 0; k < 6; ++k)
			bits |= static_cast<std::uint64_t>(block[2 + k]) << (8 * k);
		for (int t = 0; t < 16; ++t)
			texels[t][3] = alphas[(bits >> (3 * t)) & 7u];
	}
}
} // namespace

bool decodeS3TC(E_PIXEL_FORMAT format, const void* src, std::uint32_t srcPitch, std::uint8_t* dst,
				std::uint32_t dstPitch, std::uint32_t width, std::uint32_t height)
{
	if (!isS3TCFormat(format))
		return false;
	const std::uint32_t blockBytes = getDesc(format).BytesPerUnit;
	const std::uint32_t blocksAcross = (width + 3) / 4;
	if (srcPitch < blocksAcross * blockBytes || dstPitch < width * 4)
		return false;
	const std::uint8_t* rows = static_cast<const std::uint8_t*>(src);
	std::uint8_t texels[16][4];
	for (std::uint32_t by = 0; by * 4 < height; ++by)
	{
		const std::uint8_t* block = rows + static_cast<std::size_t>(by) * srcPitch;
		for (std::uint32_t bx = 0; bx < blocksAcross; ++bx, block += blockBytes)
		{
			decodeBlock(format, block, texels);
			// Blocks at the right and bottom edges of a size that is no multiple of 4 are cut.
			for (std::uint32_t y = 0; y < 4 && by * 4 + y < height; ++y)
				for (std::uint32_t x = 0; x < 4 && bx * 4 + x < width; ++x)
					std::memcpy(dst + static_cast<std::size_t>(by * 4 + y) * dstPitch + (bx * 4 + x) * 4u,
								texels[y * 4 + x], 4);
		}
	}
	return true;
}

} // namespace detail
} // namespace pixel_format
} // namespace video
} // namespace lumora
