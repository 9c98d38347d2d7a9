#ifndef GAME_STATES_GSBLOCKINGTUTORIAL_H
#define GAME_STATES_GSBLOCKINGTUTORIAL_H

#include "StateMachine/State.h"

//! Stands in for the blocking tutorial page until the dialogs are built: it records its push and
//! pops itself at its first update.
class GSBlockingTutorial : public State
{
public:
	void Enter(StateMachine& machine) override;
	void Exit(StateMachine& machine) override;
	void Update(StateMachine& machine) override;
};

#endif
