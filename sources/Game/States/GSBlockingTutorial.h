#ifndef GAME_STATES_GSBLOCKINGTUTORIAL_H
#define GAME_STATES_GSBLOCKINGTUTORIAL_H

#include "StateMachine/State.h"

//! A blocking tutorial page over the frozen game: the touches held are dropped, the scripts wait,
//! the HUD ignores touches, an open tutorial and every other menu close, the other sounds are held
//! (the sound manager's exclusive mode) and the menu "BlockingTutorial" opens. It pops itself at
//! the first update after that menu has closed; the exit gives everything back.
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
	//! Whether the enter began exclusive sound, so the exit ends only its own.
	bool exclusiveHeld = false;
};

#endif
