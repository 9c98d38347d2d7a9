// Draws the engine's built-in GUI font, "#DefaultFont": a 5 x 7 pixel font (with two rows below the
// baseline) for the codes 32 to 126, each glyph in a marker cell of the bitmap-font layout, written
// as a 128 x 128 uncompressed BMP of 4 bits per pixel with 5 palette colours (8266 bytes).
//
//   builtinfont <output.bmp>
//
// The build embeds the BMP kept beside the GUI sources; run this after changing a glyph and
// replace that file with the output.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "builtinfont/FontGlyphs.h"

namespace
{
constexpr int kImageSize = 128;
using font_glyphs::kGlyphRows;
using font_glyphs::kGlyphWidth;
constexpr int kCellWidth = kGlyphWidth + 1; // one column of spacing
constexpr int kCellHeight = kGlyphRows + 2; // one row of spacing above and below
constexpr int kCellsPerRow = kImageSize / (kCellWidth + 1);

// Palette indices. The font scan takes its colours from the first three pixels of the top row.
enum EPaletteIndex : std::uint8_t
{
	EPI_BACKGROUND = 0,
	EPI_INK = 1,
	EPI_UPPER_LEFT = 2,
	EPI_LOWER_RIGHT = 3,
	EPI_SPARE = 4
};

// Blue, green, red, unused; distinct in every 16-bit format the font scan converts to.
constexpr std::uint8_t kPalette[5][4] = {
	{0x00, 0x00, 0x00, 0}, {0xFF, 0xFF, 0xFF, 0}, {0x00, 0x00, 0xFF, 0}, {0x00, 0xFF, 0xFF, 0}, {0x80, 0x80, 0x80, 0}};


// Pixels as palette indices, rows from the top.
using Image = std::vector<std::uint8_t>;

void put(Image& image, int x, int y, std::uint8_t index) { image[std::size_t(y) * kImageSize + x] = index; }

// Glyph i sits in the cell whose upper-left marker is at (x, y) and whose lower-right marker is at
// (x + 6, y + 11): the font gives it a width of 6 and a line height of 11.
Image drawFont()
{
	Image image(std::size_t(kImageSize) * kImageSize, EPI_BACKGROUND);
	for (int i = 0; i < 95; ++i)
	{
		const int x = (i % kCellsPerRow) * (kCellWidth + 1);
		const int y = (i / kCellsPerRow) * (kCellHeight + 1);
		put(image, x, y, EPI_UPPER_LEFT);
		put(image, x + kCellWidth, y + kCellHeight, EPI_LOWER_RIGHT);
		for (int row = 0; row < kGlyphRows; ++row)
		{
			const char* pixels = font_glyphs::kGlyphs[i][row];
			for (int column = 0; pixels != nullptr && column < kGlyphWidth && pixels[column] != 0; ++column)
				if (pixels[column] == '#')
					put(image, x + column, y + 1 + row, EPI_INK);
		}
	}
	// The second pixel of the top row names the lower-right marker colour; the font scan paints
	// it back to the background, so the space keeps an empty cell.
	put(image, 1, 0, EPI_LOWER_RIGHT);
	return image;
}

void le16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
	out.push_back(std::uint8_t(value));
	out.push_back(std::uint8_t(value >> 8));
}

void le32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
	le16(out, value & 0xFFFF);
	le16(out, value >> 16);
}

std::vector<std::uint8_t> toBmp(const Image& image)
{
	constexpr std::uint32_t headers = 14 + 40;
	constexpr std::uint32_t palette = 5 * 4;
	constexpr std::uint32_t pixels = kImageSize * kImageSize / 2;
	std::vector<std::uint8_t> out;
	out.push_back('B');
	out.push_back('M');
	le32(out, headers + palette + pixels);
	le32(out, 0);
	le32(out, headers + palette);
	le32(out, 40);
	le32(out, kImageSize);
	le32(out, kImageSize); // positive: rows from the bottom
	le16(out, 1);
	le16(out, 4);
	le32(out, 0); // uncompressed
	le32(out, pixels);
	le32(out, 2835);
	le32(out, 2835);
	le32(out, 5);
	le32(out, 5);
	for (const auto& entry : kPalette)
		out.insert(out.end(), entry, entry + 4);
	for (int y = kImageSize - 1; y >= 0; --y)
		for (int x = 0; x < kImageSize; x += 2)
			out.push_back(std::uint8_t(image[std::size_t(y) * kImageSize + x] << 4 | image[std::size_t(y) * kImageSize + x + 1]));
	return out;
}
} // namespace

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: builtinfont <output.bmp>\n");
		return 2;
	}
	const std::vector<std::uint8_t> bmp = toBmp(drawFont());
	std::FILE* file = std::fopen(argv[1], "wb");
	if (file == nullptr || std::fwrite(bmp.data(), 1, bmp.size(), file) != bmp.size())
	{
		std::fprintf(stderr, "builtinfont: cannot write %s\n", argv[1]);
		if (file != nullptr)
			std::fclose(file);
		return 1;
	}
	std::fclose(file);
	return 0;
}
