#ifndef GAME_STATES_GSCOPBRIBE_H
#define GAME_STATES_GSCOPBRIBE_H

#include "StateMachine/State.h"

//! Stands in for the police-bribe dialog until the dialogs are built: it sits on the stack until
//! its first update, which pops it.
class GSCopBribe : public State
{
public:
	void Enter(StateMachine& machine) override;
	void Exit(StateMachine& machine) override;
	void Update(StateMachine& machine) override;
};

#endif
