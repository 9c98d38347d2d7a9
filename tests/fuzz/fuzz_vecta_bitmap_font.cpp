// Any bytes as a bitmap font file, named to the player through a font-path hook as "fuzz.fnt" in
// a temporary data folder, read in memory or streamed (the first byte's low bit), and every code
// of its range measured, decoded and copied into a small bitmap glyph cache.
#include <cstddef>
#include <cstdint>

#include "../vecta/fonts/FontTestSupport.h"
#include "FuzzDataFolder.h"
#include "vecta/bitmap_glyph_texture_cache.h"
#include "vecta/default_bitmap_glyph_provider.h"
#include "vecta/font_file_path.h"

namespace
{
bool nameTheFuzzFile(const char*, bool, bool, char* buffer, int size)
{
	std::snprintf(buffer, static_cast<std::size_t>(size), "fuzz.fnt");
	return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder("fuzz.fnt");
	if (size < 1 || size > (1u << 20) || !folder.write(data + 1, size - 1))
		return 0;
	vecta::register_font_file_path_callback(nameTheFuzzFile);
	vecta_test::LockableRenderHandler render;
	{
		vecta::default_bitmap_glyph_provider provider((data[0] & 1) != 0, 64, 64);
		vecta::bitmap_font_entity* font = provider.get_font_entity("Fuzz", false, false);
		if (font)
		{
			for (int code = 0; code < 0x10000; code += (code < 512 ? 1 : 509))
			{
				vecta::bitmap_glyph_data pixels;
				vecta::bitmap_glyph_metrics metrics;
				if (!font->get_char_image(&pixels, static_cast<unsigned short>(code), 16, &metrics))
					continue;
				vecta::rect bounds;
				float advance;
				font->get_char_image(static_cast<unsigned short>(code), 16, &bounds, &advance);
				vecta::rect region;
				provider.get_texture_cache()->get_glyph_region(static_cast<unsigned short>(code), font, 16, region);
			}
		}
	}
	vecta::register_font_file_path_callback(nullptr);
	return 0;
}
