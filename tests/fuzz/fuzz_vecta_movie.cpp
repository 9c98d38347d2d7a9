// Any bytes read as a SWF movie through the movie definition: the header, the inflater for a
// compressed body and the tag walk with the definition's own loaders must stay inside the bytes
// and end, whatever the lengths and counts claim. The same bytes are then read as a companion
// cache file of the definition.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vecta/movie_def_impl.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "VectaFuzzBytes.h"
#include "vecta/qs_file.h"
#include "vecta/smart_ptr.h"
#include "vecta/tag_loaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 16))
		return 0;
	// One player for the whole run: definitions are not on its heap, so it does not grow.
	static vecta::player_context* s_context = new vecta::player_context();
	static vecta::player* s_player = [] {
		vecta::ensure_loaders_registered();
		vecta::player* p = new (swf::MEMHINT_NONE) vecta::player(s_context);
		p->add_ref();
		return p;
	}();
	vecta::player* owner = s_player;

	SFuzzBytes bytes{data, static_cast<int>(size), 0};
	vecta::smart_ptr<vecta::movie_def_impl> def(new (swf::MEMHINT_NONE) vecta::movie_def_impl(owner,
		vecta::movie_def_impl::DO_LOAD_BITMAPS, vecta::movie_def_impl::DO_NOT_LOAD_FONT_SHAPES));
	def->read(bytes.newFile()); // the definition deletes the file
	for (int frame = 0; frame < def->get_frame_count() && frame < 4; ++frame)
		def->get_playlist(frame);
	def->get_labeled_frame("a", nullptr);

	SFuzzBytes cache{data, static_cast<int>(size), 0};
	vecta::qs_file* cacheFile = cache.newFile();
	def->input_cached_data(cacheFile);
	delete cacheFile;
	return 0;
}
