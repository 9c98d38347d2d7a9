#ifndef GAME_DEV_CHECKPOINTTRACE_H
#define GAME_DEV_CHECKPOINTTRACE_H

class WorldTrace;

//! The world trace's subject "checkpoint": `stored`, 1 while a mission checkpoint is kept, and
//! `restores`, the restores of a checkpoint since the trace opened; each once it changes.
class CheckpointTrace
{
public:
	static void traceCheckpoint(WorldTrace& trace);
};

#endif
