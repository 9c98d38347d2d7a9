#ifndef GAME_DEV_CINEMATICTRACE_H
#define GAME_DEV_CINEMATICTRACE_H

#include <string>

class WorldTrace;

//! The world trace's script HUD subjects: "cinematic" (`mode` 0 to 3, `skipping` 0 or 1) and the
//! HUD text slots the story writes, "hud" `text13`, `text16`, `text17` and `text19`: what the slot
//! shows (a text id's text in the current language, "#id" when it has none), "-" when hidden.
class CinematicTrace
{
public:
	static void traceCinematic(WorldTrace& trace);
	//! What a HUD text slot shows, as the trace writes it.
	static std::string slotText(int slot);
};

#endif
