#ifndef GAME_DEV_FADETRACE_H
#define GAME_DEV_FADETRACE_H

class WorldTrace;

//! The world trace's script fade: "fade" with `alpha` (−999 none, else 0-255, as the script layer
//! draws it) and `timeLeft` (ms, as the fade stores it). Written from the first update a fade is
//! set, then on change.
class FadeTrace
{
public:
	static void traceFade(WorldTrace& trace);
};

#endif
