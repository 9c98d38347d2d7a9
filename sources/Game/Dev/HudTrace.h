#ifndef GAME_DEV_HUDTRACE_H
#define GAME_DEV_HUDTRACE_H

#include <string>

class GameEvent;
class WorldTrace;

//! The world trace's input subjects: "event", one row per event sent (nested sends included),
//! field the type code and value the payload in order (floats with six decimals, flags 0 or 1,
//! objects by their trace name); and "hud", the current layout, whether it is shown and the
//! control mode. Event rows carry the tick of the update that follows them.
class HudTrace
{
public:
	//! The trace's source: the events since the last update, then the HUD's state.
	static void traceHud(WorldTrace& trace);
	//! The trace closes: it hears no more events.
	static void forget(WorldTrace& trace);
	//! An event's payload as the trace writes it.
	static std::string payload(const GameEvent& event, WorldTrace& trace);
	//! Six decimals, never "-0.000000".
	static std::string decimal(float value);

private:
	static void heard(const GameEvent& event, void* trace);
};

#endif
