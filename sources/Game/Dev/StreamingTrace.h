#ifndef GAME_DEV_STREAMINGTRACE_H
#define GAME_DEV_STREAMINGTRACE_H

class WorldTrace;

//! The world trace's streaming throttle: "streaming" with `limit` (the collision batch limit of a
//! frame) and `yield` (0 or 1, the loader's yield flag). Written from the first update a streaming
//! wait holds them (the yield cleared or the limit raised), then on change.
class StreamingTrace
{
public:
	static void traceStreaming(WorldTrace& trace);
};

#endif
