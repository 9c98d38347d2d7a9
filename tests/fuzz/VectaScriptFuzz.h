#ifndef KESTRANE_FUZZ_VECTASCRIPTFUZZ_H
#define KESTRANE_FUZZ_VECTASCRIPTFUZZ_H

// What the script and button targets share: a writer-made movie played through one player with
// the engine's render handler on the null driver and a short action budget, for a few frames of
// advance and display, every button of the root sent the seven mouse events and a key press each frame, the mouse
// moving over the movie; the garbage pass after each input frees what its scripts made. The player
// and the opener (every path is the input) are those of VectaMovieFuzz.h.

#include <cstdint>
#include <vector>

#include "VectaMovieFuzz.h"
#include "vecta/button_character_instance.h"
#include "vecta/character.h"
#include "vecta/event_id.h"
#include "vecta/null_render_handler.h"
#include "vecta/log.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/qs_file.h"
#include "vecta/root.h"
#include "vecta/script_limits.h"
#include "vecta/smart_ptr.h"
#include "vecta/sprite_instance.h"

namespace vecta_fuzz
{

inline void pressButtons(vecta::root* r, int frame)
{
	vecta::character* movie = r->get_root_movie();
	if (!movie || !movie->is(vecta::AS_SPRITE))
		return;
	vecta::display_list& list = static_cast<vecta::sprite_instance*>(movie)->get_display_list();
	const int events[] = {vecta::event_id::ROLL_OVER, vecta::event_id::PRESS, vecta::event_id::DRAG_OUT,
		vecta::event_id::DRAG_OVER, vecta::event_id::RELEASE, vecta::event_id::RELEASE_OUTSIDE,
		vecta::event_id::ROLL_OUT};
	for (int i = 0; i < list.size() && i < 16; ++i)
	{
		vecta::smart_ptr<vecta::character> ch(list.get_character(i));
		if (!ch || ch->get_class_kind() != vecta::character::KIND_BUTTON)
			continue;
		for (int id : events)
			ch->on_event(vecta::event_id(static_cast<std::uint8_t>(id)));
		ch->on_event(vecta::event_id(vecta::event_id::KEY_PRESS, static_cast<std::uint8_t>(frame * 17 + 16)));
	}
}

//! Plays bytes as a movie for frames frames.
inline void playScripted(const std::vector<std::uint8_t>& bytes, int frames)
{
	vecta::player* s_player = fuzzPlayer();
	// A short budget keeps every input quick; the bounds of memory stay as the game has them.
	vecta::script_limits::set_action_budget(20000);
	vecta::s_use_cached_movie_def = false;
	openedBytes() = bytes;
	vecta::register_file_opener_callback(openSameMovie);
	vecta::null_render_handler render;
	{
		vecta::smart_ptr<vecta::root> r = s_player->load_file("movie.swf");
		if (r)
		{
			for (int frame = 0; frame < frames; ++frame)
			{
				r->notify_mouse_state(frame * 9, frame * 4, frame & 1);
				pressButtons(r.get_ptr(), frame);
				r->advance(r->get_frame_period(), false);
				r->display();
			}
		}
	}
	s_player->set_as_garbage();
	s_player->clear_garbage();
	vecta::register_file_opener_callback(nullptr);
}

} // namespace vecta_fuzz

#endif
