// Any bytes as an ActionScript 3 block: the body of a DoABC tag after its flags and name, in a
// movie whose SymbolClass gives the main timeline a class, so that the block's first instance
// becomes the root movie's members and its constructor runs; three frames under a short action
// budget. Whatever the counts, indexes, code lengths and operands claim, the reader and the
// interpreter must stay inside their pools, the tag and the code, and free what they made.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "VectaScriptFuzz.h"
#include "fixtures/AbcWriter.h"
#include "fixtures/SwfWriter.h"
#include "vecta/tag_loaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 16))
		return 0;
	vecta::ensure_loaders_registered();
	SwfWriter w(9);
	w.fileAttributes(0x08);
	w.tag(82, AbcWriter::doAbcBody(std::vector<std::uint8_t>(data, data + size)));
	w.symbolClass({{0, "Main"}});
	w.showFrame();
	w.end();
	vecta_fuzz::playScripted(w.bytes(), 3);
	return 0;
}
