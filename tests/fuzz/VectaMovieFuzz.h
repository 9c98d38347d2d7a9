#ifndef KESTRANE_FUZZ_VECTAMOVIEFUZZ_H
#define KESTRANE_FUZZ_VECTAMOVIEFUZZ_H

// What the Flash player's movie targets share: a movie definition read from bytes with the
// recording render handler and a capturing sound handler installed, a file opener that answers
// every path with those same bytes (so imports read the movie again), and a run of every control
// tag forwards and backwards against a plain character. One player for the whole run; its
// garbage pass after each input drops the script functions that clip events made.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "../vecta/CapturingSoundHandler.h"
#include "../vecta/RecordingRenderHandler.h"
#include "vecta/character.h"
#include "vecta/execute_tag.h"
#include "vecta/movie_def_impl.h"
#include "vecta/builtin_methods.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/qs_file.h"
#include "vecta/smart_ptr.h"
#include "vecta/tag_loaders.h"

namespace vecta_fuzz
{

inline std::vector<std::uint8_t>& openedBytes()
{
	static std::vector<std::uint8_t> s_bytes;
	return s_bytes;
}

inline vecta::qs_file* openSameMovie(const char*)
{
	const std::vector<std::uint8_t>& bytes = openedBytes();
	// The memory file reads the bytes in place; they outlive every file opened during one input.
	return vecta::get_memory_file(bytes.data(), static_cast<int>(bytes.size()));
}

//! The one player of a fuzz run, never freed.
inline vecta::player* fuzzPlayer()
{
	static vecta::player_context* s_context = new vecta::player_context();
	static vecta::player* s_player = [] {
		vecta::player* p = new (swf::MEMHINT_NONE) vecta::player(s_context);
		p->add_ref();
		// The method tables, so scripts reach the built-in methods as the game's facade sets them up.
		vecta::standard_method_map_init();
		return p;
	}();
	return s_player;
}

//! Reads bytes as a movie and runs its control tags.
inline void readAndRun(const std::vector<std::uint8_t>& bytes)
{
	vecta::player* s_player = fuzzPlayer();
	vecta::ensure_loaders_registered();
	// Each import reads the bytes again rather than a cached definition of an earlier input.
	vecta::s_use_cached_movie_def = false;
	openedBytes() = bytes;
	vecta::register_file_opener_callback(openSameMovie);
	vecta_test::RecordingRenderHandler render;
	vecta_test::CapturingSoundHandler sound;
	{
		vecta::player* owner = s_player;
		vecta::smart_ptr<vecta::movie_def_impl> def(new (swf::MEMHINT_NONE) vecta::movie_def_impl(owner,
			vecta::movie_definition::DO_LOAD_BITMAPS, vecta::movie_definition::DO_NOT_LOAD_FONT_SHAPES));
		def->read(vecta::get_memory_file(bytes.data(), static_cast<int>(bytes.size())));
		vecta::smart_ptr<vecta::character> clip(new (swf::MEMHINT_NONE) vecta::character(owner, nullptr, -1));
		for (int frame = 0; frame < def->get_frame_count() && frame < 4; ++frame)
		{
			const vecta::array<vecta::execute_tag*>& tags = def->get_playlist(frame);
			for (int i = 0; i < tags.size() && i < 64; ++i)
			{
				tags[i]->execute(clip.get_ptr());
				tags[i]->execute_state_reverse(clip.get_ptr(), frame);
				tags[i]->get_depth_id_of_replace_or_add_tag();
			}
		}
		def->get_labeled_frame("a", nullptr);
	}
	s_player->set_as_garbage();
	s_player->clear_garbage();
	vecta::register_file_opener_callback(nullptr);
}

} // namespace vecta_fuzz

#endif
