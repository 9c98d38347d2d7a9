/*
 * Builds a table of BMP, TGA and DDS files in memory, each with the format, size, level count and
 * pixel bytes that decoding it must give. The expected pixels are written out or computed here
 * from the same picture that goes to the file writer, and do not pass through the image loader.
 * The helpers at the top turn a picture into expected bytes, the three add functions append one
 * file type each, and foreignImageFiles joins them.
 */
#include "lumora_video/image/ForeignImageFiles.h"

#include "fixtures/BmpWriter.h"

using namespace lumora::video;
using image_fixtures::Bytes;
using bmp_writer::Picture;

namespace
{
const std::vector<std::uint32_t> kPalette16 = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00,
											   0x00FFFF, 0xFF00FF, 0x808080, 0x800000, 0x008000, 0x000080,
											   0x808000, 0x008080, 0x800080, 0xC0C0C0};

// Entry i has red i, green 255 - i and blue 7i modulo 256, so entry 200 is 0xC83778. Red alone
// tells all 256 entries apart.
std::vector<std::uint32_t> palette256()
{
	std::vector<std::uint32_t> out;
	for (std::uint32_t i = 0; i < 256; ++i)
		out.push_back(i << 16 | (255 - i) << 8 | ((i * 7) & 0xFF));
	return out;
}

// A palette colour as the loader's R5G5B5A1 pixel: the top five bits of each channel, opaque.
void put5551(Bytes& out, std::uint32_t rgb)
{
	// Pure red 0xFF0000 becomes 31 << 11 | 1 = 0xF801.
	const std::uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
	const std::uint32_t word = (r >> 3) << 11 | (g >> 3) << 6 | (b >> 3) << 1 | 1;
	// Low byte first, so 0xF801 is stored as 01 F8.
	out.push_back(static_cast<std::uint8_t>(word));
	out.push_back(static_cast<std::uint8_t>(word >> 8));
}

// Expected pixels of a palette image, top row first and without row padding. Indices are not
// checked, so each must lie within the palette.
Bytes indexed(const Picture& picture, const std::vector<std::uint32_t>& palette)
{
	Bytes out;
	for (const auto& row : picture)
		for (std::uint32_t index : row)
			put5551(out, palette[index]);
	return out;
}

// The same picture goes to the writer and to the expected pixels. It needs at least one row, and
// rows of equal length, because the width is taken from the first.
SForeignImageFile paletteFile(const char* name, std::uint32_t infoSize, std::uint16_t bits, std::uint32_t compression,
							  const std::vector<std::uint32_t>& palette, const Picture& picture)
{
	bmp_writer::SBmp b;
	b.InfoSize = infoSize;
	b.Bits = bits;
	b.Compression = compression;
	b.Palette = palette;
	b.Pixels = picture;
	return {name, bmp_writer::write(b), R5G5B5A1, std::uint32_t(picture[0].size()), std::uint32_t(picture.size()), 1,
			indexed(picture, palette)};
}

// 0xAARRGGBB pixels as B8G8R8A8 bytes, with the given alpha when it is not -1.
Bytes bgra(const Picture& picture, int alpha)
{
	// 0x80102030 gives 30 20 10 80 when alpha is -1, and 30 20 10 FF when it is 0xFF.
	Bytes out;
	for (const auto& row : picture)
		for (std::uint32_t v : row)
			out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
								   std::uint8_t(alpha < 0 ? v >> 24 : alpha)});
	return out;
}

// The alpha argument affects only the expected pixels: -1 where the file's fourth byte must
// survive, 0xFF where the loader must make the image opaque.
SForeignImageFile trueColourFile(const char* name, std::uint32_t infoSize, std::uint32_t compression,
								 const std::vector<std::uint32_t>& masks, const Picture& picture, int alpha)
{
	bmp_writer::SBmp b;
	b.InfoSize = infoSize;
	b.Bits = 32;
	b.Compression = compression;
	b.Masks = masks;
	b.Pixels = picture;
	return {name, bmp_writer::write(b), B8G8R8A8, std::uint32_t(picture[0].size()), std::uint32_t(picture.size()), 1,
			bgra(picture, alpha)};
}

void addBmpFiles(std::vector<SForeignImageFile>& out)
{
	// Index 0 is white here, so a decoder that ignored the palette and took 0 for black would show
	// up as an inverted image.
	const std::vector<std::uint32_t> whiteThenBlack = {0xFFFFFF, 0x000000};
	out.push_back(paletteFile("pal2-40.bmp", 40, 1, 0, whiteThenBlack, {{0, 1, 1, 0, 1}, {1, 0, 0, 1, 0}}));
	out.push_back(paletteFile("pal16-64.bmp", 64, 4, 0, kPalette16, {{1, 2, 3}, {4, 5, 6}}));
	out.push_back(paletteFile("pal16-108.bmp", 108, 4, 0, kPalette16,
							  {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}}));
	out.push_back(paletteFile("pal256-124.bmp", 124, 8, 0, palette256(), {{0, 128, 255}, {17, 200, 3}}));
	// Runs, then a stretch of single pixels the encoder writes as one absolute run of odd length.
	out.push_back(paletteFile("rle8-40.bmp", 40, 8, 1, palette256(),
							  {{5, 5, 5, 5, 1, 2, 3, 9, 9}, {7, 7, 7, 7, 7, 7, 7, 7, 7}}));
	// A run of three leaves the next run starting on a low nibble: 5, 6, 5, 6, 5 from pixel 3.
	out.push_back(paletteFile("rle4-108.bmp", 108, 4, 2, kPalette16,
							  {{3, 4, 3, 5, 6, 5, 6, 5}, {1, 2, 3, 4, 5, 9, 9, 9}, {2, 2, 2, 2, 2, 2, 2, 2}}));
	// An RLE4 run alternates between two indices, so 7 8 7 8 7 and 4 0 4 0 4 can each be a single
	// run of five.
	out.push_back(paletteFile("rle4-124.bmp", 124, 4, 2, kPalette16, {{7, 8, 7, 8, 7, 1, 14}, {13, 13, 4, 0, 4, 0, 4}}));

	// Every fourth byte is 0 and no mask names an alpha channel, so the expected result is opaque,
	// not fully transparent.
	const Picture opaque = {{0x102030, 0x405060, 0x708090}, {0xA0B0C0, 0xD0E0F0, 0x010203}};
	out.push_back(trueColourFile("rgb32-unused-40.bmp", 40, 0, {}, opaque, 0xFF));
	// One pixel has alpha 0 among others that do not, and it must keep that 0.
	const Picture translucent = {{0x80102030, 0x00405060}, {0xFFA0B0C0, 0x10D0E0F0}};
	out.push_back(trueColourFile("rgb32-alpha-124.bmp", 124, 0, {}, translucent, -1));
	out.push_back(trueColourFile("fields32-124.bmp", 124, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, translucent, -1));
	// The same pixels with an alpha mask of 0: the fourth byte no longer counts, and 0x80102030
	// comes out with alpha 255.
	out.push_back(trueColourFile("fields32-x-108.bmp", 108, 3, {0xFF0000, 0xFF00, 0xFF, 0}, translucent, 0xFF));

	bmp_writer::SBmp b565;
	b565.InfoSize = 108;
	b565.Bits = 16;
	b565.Compression = 3;
	b565.Masks = {0xF800, 0x07E0, 0x001F, 0};
	// The 16 bit words are expected unchanged, low byte first: 0x1234 is 34 12.
	b565.Pixels = {{0xF800, 0x07E0}, {0x001F, 0x1234}};
	out.push_back({"fields16-108.bmp", bmp_writer::write(b565), R5G6B5, 2, 2, 1,
				   {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x34, 0x12}});

	bmp_writer::SBmp top;
	top.InfoSize = 124;
	top.Bits = 24;
	// Rows are stored top first, so they must not be flipped. Each has 6 bytes of pixels padded to
	// 8 in the file, and the expected bytes leave the padding out.
	top.TopDown = true;
	top.Pixels = {{0x010203, 0x040506}, {0x070809, 0x0A0B0C}};
	out.push_back({"topdown24-124.bmp", bmp_writer::write(top), R8G8B8, 2, 2, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}});
}

void addTgaFiles(std::vector<SForeignImageFile>& out)
{
	// 3 x 2 with repeats, so run-length files hold run and raw packets.
	const std::vector<Bytes> bgr = {{10, 20, 30, 10, 20, 30, 40, 50, 60}, {70, 80, 90, 1, 2, 3, 1, 2, 3}};
	// The picture above with the outer bytes of each pixel swapped, 10 20 30 becoming 30 20 10.
	// The 32 bit picture needs no such swap, as its result is B8G8R8A8.
	const Bytes rgb = {30, 20, 10, 30, 20, 10, 60, 50, 40, 90, 80, 70, 3, 2, 1, 3, 2, 1};
	const std::vector<Bytes> bgra = {{1, 2, 3, 4, 1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16, 13, 14, 15, 16}};
	Bytes bgraPixels;
	for (const Bytes& row : bgra)
		bgraPixels.insert(bgraPixels.end(), row.begin(), row.end());
	// Descriptor bit 0x10 stores pixels from right to left and 0x20 stores rows from the top. All
	// four corners must decode to the same image.
	const struct
	{
		const char* name;
		std::uint8_t descriptor;
	} origins[] = {{"bottom-left", 0x00}, {"bottom-right", 0x10}, {"top-left", 0x20}, {"top-right", 0x30}};
	for (const auto& o : origins)
	{
		const Bytes raw = image_fixtures::tgaStore(bgr, 3, o.descriptor);
		out.push_back({std::string("raw24-") + o.name + ".tga", image_fixtures::tga(2, 3, 2, 24, o.descriptor, raw), R8G8B8,
					   3, 2, 1, rgb});
		// The low four bits of the descriptor count the alpha bits, so 0x08 declares eight of
		// them.
		const Bytes runs = image_fixtures::tgaRunLength(image_fixtures::tgaStore(bgra, 4, o.descriptor | 0x08), 3, 4);
		out.push_back({std::string("rle32-") + o.name + ".tga",
					   image_fixtures::tga(10, 3, 2, 32, static_cast<std::uint8_t>(o.descriptor | 0x08), runs), B8G8R8A8,
					   3, 2, 1, bgraPixels});
	}
}

void addDdsFiles(std::vector<SForeignImageFile>& out)
{
	// DXT1 has 8 bytes for each 4 x 4 block and DXT5 has 16, so 8 x 8 in DXT1 and 8 x 4 in DXT5
	// both take 32. A mip count of 0 still means one level.
	const struct
	{
		const char* name;
		const char* fourCC;
		std::uint32_t width, height, mipCount;
		E_PIXEL_FORMAT format;
		std::uint32_t size;
	} files[] = {
		{"dxt1-mip1.dds", "DXT1", 8, 8, 1, COMPRESSED_RGBA_S3TC_DXT1, 32},
		{"dxt5-mip1.dds", "DXT5", 4, 4, 1, COMPRESSED_RGBA_S3TC_DXT5, 16},
		{"dxt5-mip0.dds", "DXT5", 8, 4, 0, COMPRESSED_RGBA_S3TC_DXT5, 32},
	};
	for (const auto& f : files)
	{
		image_fixtures::SDds h;
		h.FourCC = f.fourCC;
		h.Width = f.width;
		h.Height = f.height;
		h.MipCount = f.mipCount;
		h.Flags |= 0x20000 | 0x80000; // mip count and linear size given
		h.Pitch = f.size;
		h.Caps |= 0x8 | 0x400000;     // complex, mipmaps
		// The blocks are expected back unchanged. As 13 is odd, the bytes within a file all
		// differ, so a shifted or swapped block is noticed.
		Bytes blocks(f.size);
		for (std::uint32_t i = 0; i < f.size; ++i)
			blocks[i] = static_cast<std::uint8_t>(i * 13 + 5);
		out.push_back({f.name, image_fixtures::dds(h, blocks), f.format, f.width, f.height, 1, blocks});
	}
}
} // namespace

std::vector<SForeignImageFile> foreignImageFiles()
{
	std::vector<SForeignImageFile> out;
	addBmpFiles(out);
	addTgaFiles(out);
	addDdsFiles(out);
	return out;
}
