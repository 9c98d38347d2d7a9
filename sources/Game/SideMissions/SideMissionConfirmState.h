#ifndef GAME_SIDEMISSIONS_SIDEMISSIONCONFIRMSTATE_H
#define GAME_SIDEMISSIONS_SIDEMISSIONCONFIRMSTATE_H

#include "StateMachine/State.h"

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
	int questionTextId;
	int menuDepth = 0;
};

#endif
