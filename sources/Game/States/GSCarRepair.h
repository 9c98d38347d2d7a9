#ifndef GAME_STATES_GSCARREPAIR_H
#define GAME_STATES_GSCARREPAIR_H

#include "StateMachine/State.h"

//! Stands in for the car-repair sequence until the menus are built: it records its push and then sits on
//! the stack.
class GSCarRepair : public State
{
public:
	void Enter(StateMachine& machine) override;
	void Exit(StateMachine& machine) override;
	void Update(StateMachine& machine) override;
};

#endif
