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
#include "vecta/qs_file.h"
#include "vecta/smart_ptr.h"
#include "vecta/tag_loaders.h"

namespace
{

struct SBytes
{
	const std::uint8_t* data;
	int size;
	int position;
};

int readBytes(void* dst, int count, void* handle)
{
	SBytes* b = static_cast<SBytes*>(handle);
	const int left = b->size - b->position;
	const int n = count < left ? count : left;
	if (n <= 0)
		return 0;
	std::memcpy(dst, b->data + b->position, static_cast<std::size_t>(n));
	b->position += n;
	return n;
}
int seekBytes(int position, void* handle)
{
	SBytes* b = static_cast<SBytes*>(handle);
	b->position = position < 0 ? 0 : (position > b->size ? b->size : position);
	return 0;
}
int seekEnd(void* handle)
{
	SBytes* b = static_cast<SBytes*>(handle);
	b->position = b->size;
	return 0;
}
int tellBytes(const void* handle) { return static_cast<const SBytes*>(handle)->position; }
bool eofBytes(void* handle)
{
	const SBytes* b = static_cast<const SBytes*>(handle);
	return b->position >= b->size;
}

vecta::qs_file* fileOver(SBytes* bytes)
{
	return new vecta::qs_file(bytes, readBytes, nullptr, seekBytes, seekEnd, tellBytes, eofBytes, nullptr);
}

} // namespace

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

	SBytes bytes{data, static_cast<int>(size), 0};
	vecta::smart_ptr<vecta::movie_def_impl> def(new (swf::MEMHINT_NONE) vecta::movie_def_impl(owner,
		vecta::movie_def_impl::DO_LOAD_BITMAPS, vecta::movie_def_impl::DO_NOT_LOAD_FONT_SHAPES));
	def->read(fileOver(&bytes)); // the definition deletes the file
	for (int frame = 0; frame < def->get_frame_count() && frame < 4; ++frame)
		def->get_playlist(frame);
	def->get_labeled_frame("a", nullptr);

	SBytes cache{data, static_cast<int>(size), 0};
	vecta::qs_file* cacheFile = fileOver(&cache);
	def->input_cached_data(cacheFile);
	delete cacheFile;
	return 0;
}
