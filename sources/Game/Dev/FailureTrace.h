#ifndef GAME_DEV_FAILURETRACE_H
#define GAME_DEV_FAILURETRACE_H

#include <string>

class State;
class WorldTrace;

//! The world trace's failure rows: "mission" `restartFlags` (the reasons of the pending failure, 0
//! when none) while a failure is pending and at its restart, and "game" `state`, the class name of the state on top of
//! the game-state machine ("GS3DStuff", "GSFailure", ...) once there is one.
class FailureTrace
{
public:
	static void traceFailure(WorldTrace& trace);
	//! The class name of a state without its namespaces; "" for none.
	static std::string stateName(const State* state);
};

#endif
