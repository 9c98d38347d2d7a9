#ifndef GAME_DEV_INPUTTRACE_H
#define GAME_DEV_INPUTTRACE_H

class WorldTrace;

//! The desktop input layer's part of the player's trace.
class InputTrace
{
public:
	//! Subject "player": `input`, the index of the current input mode (0 default, 3 driving).
	static void tracePlayerInput(WorldTrace& trace);
};

#endif
