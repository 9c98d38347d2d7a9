// Any bytes as the body of one font tag (DefineFont 1 to 3, DefineFontInfo 1 and 2,
// DefineFontAlignZones), handed to its loader inside a movie after a well-formed DefineFont2 of
// id 1 that the info and zone tags complete. The first byte picks the tag, its high bit whether
// font outlines are read; the rest is the body. Then every code and glyph index of every font
// is asked for.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "VectaMovieFuzz.h"
#include "fixtures/SwfWriter.h"
#include "vecta/font.h"
#include "vecta/glyph.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static const int kTags[] = {10, 48, 75, 13, 62, 73};
	if (size < 1 || size > (1u << 16))
		return 0;
	vecta::ensure_loaders_registered();
	SwfWriter w;
	SwfFont seed;
	seed.codes = {'a', 'b', 'c'};
	seed.layout = true;
	seed.advances = {100, 200, 300};
	seed.kerning = {{'a', 'b', 5}};
	w.defineFont(1, seed);
	w.tag(kTags[(data[0] & 0x7F) % 6], std::vector<std::uint8_t>(data + 1, data + size));
	w.showFrame();
	w.end();
	const std::vector<std::uint8_t> bytes = w.bytes();
	vecta_test::RecordingRenderHandler render;
	vecta::smart_ptr<vecta::movie_def_impl> def(new (swf::MEMHINT_NONE) vecta::movie_def_impl(vecta_fuzz::fuzzPlayer(),
		vecta::movie_definition::DO_LOAD_BITMAPS,
		(data[0] & 0x80) ? vecta::movie_definition::DO_NOT_LOAD_FONT_SHAPES : vecta::movie_definition::DO_LOAD_FONT_SHAPES));
	def->read(vecta::get_memory_file(bytes.data(), static_cast<int>(bytes.size())));
	for (int id = 0; id < 4; ++id)
	{
		vecta::font* f = def->get_font(id);
		if (!f)
			continue;
		vecta::glyph g;
		for (int code = 0; code < 0x10000; code += (code < 256 ? 1 : 251))
			f->get_glyph(&g, static_cast<unsigned short>(code), 16);
		for (int i = -1; i <= f->get_glyph_count(); ++i)
			f->get_glyph_by_index(i);
		f->get_kerning_adjustment('a', 'b');
	}
	return 0;
}
