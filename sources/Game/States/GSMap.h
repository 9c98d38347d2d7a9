#ifndef GAME_STATES_GSMAP_H
#define GAME_STATES_GSMAP_H

#include "StateMachine/State.h"

//! Stands in for the map and pause state until it is built: it only sits on the stack.
class GSMap : public State
{
public:
	GSMap();
	void Enter(StateMachine& machine) override {}
	void Exit(StateMachine& machine) override {}
	void Update(StateMachine& machine) override {}

	//! Whether the next closing of the map skips its fade.
	static void SetSkipFade(bool skip) { skipFade = skip; }
	static bool GetSkipFade() { return skipFade; }

private:
	static bool skipFade;
};

#endif
