#ifndef GAME_DEV_WANTEDTRACE_H
#define GAME_DEV_WANTEDTRACE_H

class WorldTrace;

//! The world trace's subject "wanted", while the wanted level's manager exists: `level`, `points`,
//! `escaping` (0 or 1) and `escapes`, the escapes seen since the trace opened (an escape: the
//! level that was escaping falls to 0 at the end of its escape time).
class WantedTrace
{
public:
	static void traceWanted(WorldTrace& trace);
	//! The trace closes: its count starts over with the next one.
	static void forget(WorldTrace& trace);
};

#endif
