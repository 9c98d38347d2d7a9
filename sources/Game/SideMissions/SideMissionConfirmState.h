#ifndef GAME_SIDEMISSIONS_SIDEMISSIONCONFIRMSTATE_H
#define GAME_SIDEMISSIONS_SIDEMISSIONCONFIRMSTATE_H

#include "StateMachine/State.h"

class MenuManager;

//! The yes/no question of a side-mission offer over the world: the scripts and the HUD wait while
//! the menu's "Confirm" is open, and its answer starts the job or ends the offer.
class SideMissionConfirmState : public State
{
public:
	static constexpr int kYesSound = 96;
	static constexpr int kNoSound = 93;
	static constexpr const char* kMenuName = "Confirm";

	//! The question's text id.
	explicit SideMissionConfirmState(int questionTextId);

	void Enter(StateMachine& machine) override;
	void Exit(StateMachine& machine) override;
	void Update(StateMachine& machine) override;

private:
	//! A finger lifted while "Confirm" is the top menu answers it: a release in the left half of
	//! the 480x320 design space is yes, in the right half no.
	void routeTouch(MenuManager& menus);

	int questionTextId;
	int menuDepth = 0;
	//! The touch slot of the finger on the dialog, -1 none.
	int fingerSlot = -1;
};

#endif
