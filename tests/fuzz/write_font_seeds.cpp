// Writes the seeds of fuzz_vecta_fonts and fuzz_vecta_bitmap_font from the tests' writers:
// write_font_seeds tests/fuzz/seeds
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/BitmapFontWriter.h"
#include "fixtures/SwfWriter.h"

namespace
{
bool save(const std::string& path, const std::string& bytes)
{
	std::FILE* f = std::fopen(path.c_str(), "wb");
	if (!f)
		return false;
	const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
	// The file is closed even after a short write, and an error on closing makes the save fail as
	// well.
	return std::fclose(f) == 0 && whole;
}

// A fuzz input for one tag: the selector byte, then the body.
std::string tagInput(int selector, const SwfWriter::Bytes& body)
{
	return std::string(1, static_cast<char>(selector)) + std::string(body.begin(), body.end());
}
} // namespace

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: write_font_seeds SEEDS_FOLDER\n");
		return 2;
	}
	const std::string fonts = std::string(argv[1]) + "/fuzz_vecta_fonts/";
	const std::string bitmaps = std::string(argv[1]) + "/fuzz_vecta_bitmap_font/";
	std::error_code error;
	// With an error code the call does not throw. The code is not read: if a folder is missing,
	// the saves into it fail and turn ok false.
	std::filesystem::create_directories(fonts, error);
	std::filesystem::create_directories(bitmaps, error);
	// Combined with &= below, which always evaluates the save, so one failure does not keep the
	// later seeds from being written.
	bool ok = true;

	SwfFont plain;
	plain.codes = {'x', 'y'};
	// Each variant starts as a copy, so the order of these edits matters: wide inherits the
	// layout, advances and kerning of laidOut, while shifted comes from plain and has none of
	// them.
	SwfFont laidOut = plain;
	laidOut.layout = true;
	laidOut.advances = {10, 20};
	laidOut.kerning = {{'x', 'y', -3}};
	SwfFont wide = laidOut;
	wide.wideCodes = wide.wideOffsets = true;
	wide.tag = 75;
	SwfFont shifted = plain;
	shifted.codeTableShift = 1;
	ok &= save(fonts + "define_font2", tagInput(1, SwfWriter::defineFontBody(2, plain)));
	ok &= save(fonts + "define_font2_layout", tagInput(1, SwfWriter::defineFontBody(2, laidOut)));
	ok &= save(fonts + "define_font3_wide", tagInput(2, SwfWriter::defineFontBody(2, wide)));
	// The selector is 1, as for the other version 2 fonts, with the top bit set.
	ok &= save(fonts + "define_font2_shifted", tagInput(0x81, SwfWriter::defineFontBody(2, shifted)));
	SwfWriter w;
	w.defineFontGlyphs(2, 3);
	w.defineFontInfoCodes(1, 13, "Info", 0x06, {'a', 'b', 'c'});
	w.defineFontInfoCodes(1, 62, "Info", 0x01, {'a', 0x4E2D, 'c'});
	w.defineFontAlignZones(1, 2, {1, 2, 0});
	// Each tag of the writer's stream, header dropped, as one seed.
	const SwfWriter::Bytes& tags = w.tagBytes();
	// Matched to the tags by position, so this list must follow the order of the writer calls
	// above.
	const int selectors[] = {0, 3, 4, 5};
	std::size_t at = 0;
	for (int i = 0; i < 4 && at + 2 <= tags.size(); ++i)
	{
		// The header is little-endian, with the length in the low six bits and the tag code above
		// them. Bytes 4A 03 give 0x034A: length 10, code 13.
		const int header = tags[at] | tags[at + 1] << 8;
		std::size_t length = header & 0x3F;
		std::size_t start = at + 2;
		if (length == 0x3F)
		{
			// The last byte is widened before the shift, since a value of 0x80 or more would not
			// fit a signed int when shifted by 24.
			length = tags[at + 2] | tags[at + 3] << 8 | tags[at + 4] << 16 | static_cast<std::size_t>(tags[at + 5]) << 24;
			start = at + 6;
		}
		// Only the header is left out; the id at the front of the body stays.
		const SwfWriter::Bytes body(tags.begin() + static_cast<long>(start), tags.begin() + static_cast<long>(start + length));
		ok &= save(fonts + "tag_" + std::to_string(i), tagInput(selectors[i], body));
		// Steps to the next header: a tag at 0 with a short header and length 10 ends at 12.
		at = start + length;
	}

	BitmapFontWriter font;
	font.cellWidth = 5;
	font.cellHeight = 3;
	font.extraAdvance = 1;
	BitmapFontWriter::SGlyph mixed;
	mixed.left = 1;
	mixed.right = 3;
	// The run of 10 pixels and the five literal ones below add up to 15, exactly one cell of 5 by
	// 3.
	mixed.packets = BitmapFontWriter::run(10, {1, 2, 3, 4});
	const std::vector<std::uint8_t> literal = BitmapFontWriter::literal({{5, 6, 7, 8}, {9, 9, 9, 9}, {1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}});
	mixed.packets.insert(mixed.packets.end(), literal.begin(), literal.end());
	// Placed between two drawn glyphs, so that a reader must carry on correctly after an absent
	// one.
	BitmapFontWriter::SGlyph none;
	none.noGlyph = true;
	font.glyphs = {mixed, none, font.filled(0, 4, {255, 255, 255, 128})};
	// Both seeds hold the same font; only the first byte, 1 or 0, differs.
	ok &= save(bitmaps + "three_glyphs_in_memory", std::string(1, '\1') + font.bytes());
	ok &= save(bitmaps + "three_glyphs_streamed", std::string(1, '\0') + font.bytes());
	return ok ? 0 : 1;
}
