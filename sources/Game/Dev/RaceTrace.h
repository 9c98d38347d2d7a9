#ifndef GAME_DEV_RACETRACE_H
#define GAME_DEV_RACETRACE_H

class WorldTrace;

//! The world trace's subject "race", once a checkpoint race has left idle: `state` (0 idle, 1
//! countdown, 2 racing, 3 ended), `finishers` and `checkpoints` (the points the player has passed).
class RaceTrace
{
public:
	static void traceRace(WorldTrace& trace);
};

#endif
