#ifndef GAME_STATES_GSBLOCKINGTUTORIAL_H
#define GAME_STATES_GSBLOCKINGTUTORIAL_H

#include "StateMachine/State.h"

//! Stands in for the blocking tutorial page until the dialogs are built: it freezes the scripts,
//! opens the menu "BlockingTutorial" over a closed tutorial and pops itself at the first update
//! after that menu has closed.
class GSBlockingTutorial : public State
{
public:
	static constexpr const char* kMenu = "BlockingTutorial";

	void Enter(StateMachine& machine) override;
	void Exit(StateMachine& machine) override;
	void Update(StateMachine& machine) override;

	//! The menu depth once the other menus were closed, before the page was pushed.
	int getMenuDepthAtEnter() const { return menuDepthAtEnter; }

private:
	int menuDepthAtEnter = 0;
};

#endif
