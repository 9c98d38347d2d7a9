// Any bytes as a movie that plays: loaded through the player, then 20 frames of the root's advance
// (with catch-up every other frame) and display over the engine's render handler on the null
// driver, the mouse moving over the movie and the garbage pass running; after the input a pass
// with no root alive. Whatever the sprites, placements, gotos and frame counts claim, the player
// must stay inside its lists, end each frame and free what it made.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vecta/null_render_handler.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/qs_file.h"
#include "vecta/root.h"
#include "vecta/smart_ptr.h"

namespace
{
std::vector<std::uint8_t>& movieBytes()
{
	static std::vector<std::uint8_t> s_bytes;
	return s_bytes;
}

// Every path is the input (a movie that loads or imports itself reads the same bytes).
vecta::qs_file* openInput(const char*)
{
	const std::vector<std::uint8_t>& bytes = movieBytes();
	return vecta::get_memory_file(bytes.data(), static_cast<int>(bytes.size()));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 16))
		return 0;
	// One player for the run, as the game keeps one per movie; its garbage pass after each input
	// frees what that input made. Each input is read anew rather than taken from the cache.
	static vecta::player_context* s_context = new vecta::player_context();
	static vecta::player* s_player = [] {
		vecta::player* p = new (swf::MEMHINT_NONE) vecta::player(s_context);
		p->add_ref();
		return p;
	}();
	vecta::s_use_cached_movie_def = false;
	movieBytes().assign(data, data + size);
	vecta::register_file_opener_callback(openInput);
	vecta::null_render_handler render;
	{
		vecta::smart_ptr<vecta::root> r = s_player->load_file("movie.swf");
		if (r)
		{
			r->set_display_viewport(0, 0, 480, 320);
			r->set_display_bounds(0, 0, 480, 320, vecta::SCALE_FIT);
			for (int frame = 0; frame < 20; ++frame)
			{
				r->notify_mouse_state(frame * 7, frame * 5, frame & 1);
				if (vecta::character* movie = r->get_root_movie())
					movie->get_topmost_mouse_entity(frame * 140.0f, frame * 100.0f);
				r->advance(1.0f / 12.0f, (frame & 1) != 0);
				r->display();
			}
		}
	}
	s_player->set_as_garbage();
	s_player->clear_garbage();
	vecta::register_file_opener_callback(nullptr);
	return 0;
}
