#ifndef GAME_STATES_GSCARRENTAL_H
#define GAME_STATES_GSCARRENTAL_H

#include "StateMachine/State.h"

//! The car rental at a rental point, over the frozen game: the player stops, play freezes and the menu
//! "InGameCarRental" opens. The menu does the work and pops this state when the player leaves it;
//! the exit gives play back.
class GSCarRental : public State
{
public:
	static constexpr const char* kMenu = "InGameCarRental";

	void Enter(StateMachine& machine) override;
	void Exit(StateMachine& machine) override;
	void Update(StateMachine& machine) override;
};

#endif
