#ifndef STANDINS_MAPSTATESTANDIN_H
#define STANDINS_MAPSTATESTANDIN_H

#include "StateMachine/State.h"

// Stands in for the map and pause state until it is built: it only sits on the stack.
class GSMap : public State
{
public:
	GSMap() { ++made; }
	void Enter(StateMachine& machine) override {}
	void Exit(StateMachine& machine) override {}
	void Update(StateMachine& machine) override {}
	//! Whether the next closing of the map skips its fade.
	static void SetSkipFade(bool skip) { skipFade = skip; }
	static bool skipFade;
	static int made;
};

#endif
