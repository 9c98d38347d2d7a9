#ifndef GAME_STATES_GSMINISAVE_H
#define GAME_STATES_GSMINISAVE_H

#include "StateMachine/State.h"

//! Stands in for the checkpoint-restart state until it is built: it pops itself as soon as it is
//! entered, so pushing it leaves the stack as it was.
class GSMinisave : public State
{
public:
	GSMinisave();
	//! Pops itself (recorded); touches nothing afterwards.
	void Enter(StateMachine& machine) override;
	void Exit(StateMachine& machine) override {}
	void Update(StateMachine& machine) override {}
};

#endif
