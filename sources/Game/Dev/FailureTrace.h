#ifndef GAME_DEV_FAILURETRACE_H
#define GAME_DEV_FAILURETRACE_H

#include <string>

class State;
class WorldTrace;

//! The world trace's failure rows: "mission" `restartFlags` (the reasons of the pending failure, 0
//! when none) once a story script or a mission has run or a failure was found, and "game" `state`,
//! the class name of the state on top of the game-state machine ("GS3DStuff", "GSFailure", ...).
class FailureTrace
{
public:
	static void traceFailure(WorldTrace& trace);
	//! The class name of a state without its namespaces; "" for none.
	static std::string stateName(const State* state);
};

#endif
