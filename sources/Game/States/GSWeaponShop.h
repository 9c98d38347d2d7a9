#ifndef GAME_STATES_GSWEAPONSHOP_H
#define GAME_STATES_GSWEAPONSHOP_H

#include "StateMachine/State.h"

//! The weapon shop at a shop point, over the frozen game: the player stops, play freezes and the menu
//! "InGameWeaponShop" opens. The menu does the work and pops this state when the player leaves it;
//! the exit gives play back.
class GSWeaponShop : public State
{
public:
	static constexpr const char* kMenu = "InGameWeaponShop";

	void Enter(StateMachine& machine) override;
	void Exit(StateMachine& machine) override;
	void Update(StateMachine& machine) override;
};

#endif
