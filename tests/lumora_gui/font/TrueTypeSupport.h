#ifndef KESTRANE_TESTS_LUMORA_GUI_FONT_TRUETYPESUPPORT_H
#define KESTRANE_TESTS_LUMORA_GUI_FONT_TRUETYPESUPPORT_H

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include "fixtures/TempDir.h"

//! Where Debian's fonts-dejavu-core puts DejaVu Sans (scripts/deps.sh installs it).
inline const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

//! The bytes of DejaVu Sans; a test fails when the package is missing.
inline std::string dejaVuBytes()
{
	std::ifstream in(kDejaVuSans, std::ios::binary);
	std::ostringstream bytes;
	bytes << in.rdbuf();
	EXPECT_FALSE(bytes.str().empty()) << kDejaVuSans << " is missing: install fonts-dejavu-core";
	return bytes.str();
}

//! DejaVu Sans copied into the folder under the name.
inline void copyDejaVu(const TempDir& dir, const std::string& name) { EXPECT_TRUE(dir.write(name, dejaVuBytes())); }

//! What FreeType itself renders for a character of DejaVu Sans at a pixel size, anti-aliased and
//! unhinted: the coverage rows and the bitmap's placement.
struct SReferenceGlyph
{
	int Width = 0, Rows = 0, Left = 0, Top = 0;
	std::vector<unsigned char> Coverage; // Width x Rows
};

class ReferenceRasterizer
{
public:
	ReferenceRasterizer()
	{
		Bytes = dejaVuBytes();
		EXPECT_EQ(FT_Init_FreeType(&Library), 0);
		EXPECT_EQ(FT_New_Memory_Face(Library, reinterpret_cast<const FT_Byte*>(Bytes.data()), FT_Long(Bytes.size()), 0,
									 &Face),
				  0);
	}
	~ReferenceRasterizer()
	{
		FT_Done_Face(Face);
		FT_Done_FreeType(Library);
	}
	SReferenceGlyph render(unsigned long c, unsigned size) const
	{
		SReferenceGlyph glyph;
		FT_Set_Pixel_Sizes(Face, 0, size);
		if (FT_Load_Glyph(Face, FT_Get_Char_Index(Face, c), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
			FT_Render_Glyph(Face->glyph, FT_RENDER_MODE_NORMAL) != 0)
			return glyph;
		const FT_Bitmap& bitmap = Face->glyph->bitmap;
		glyph.Width = int(bitmap.width);
		glyph.Rows = int(bitmap.rows);
		glyph.Left = Face->glyph->bitmap_left;
		glyph.Top = Face->glyph->bitmap_top;
		for (int y = 0; y < glyph.Rows; ++y)
			for (int x = 0; x < glyph.Width; ++x)
				glyph.Coverage.push_back(bitmap.buffer[y * bitmap.pitch + x]);
		return glyph;
	}
	FT_Face face() const { return Face; }

private:
	std::string Bytes;
	FT_Library Library = nullptr;
	FT_Face Face = nullptr;
};

#endif
