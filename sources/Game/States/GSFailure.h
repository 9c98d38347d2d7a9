#ifndef GAME_STATES_GSFAILURE_H
#define GAME_STATES_GSFAILURE_H

#include "StateMachine/State.h"

//! Stands in for the failure screen until it is built: its enter pauses the scripts and fails the
//! mission (clears it after a completion); after 1000 ms of updates it respawns a killed or arrested
//! player, places the camera and pops; its exit resumes the scripts and starts the blackout.
class GSFailure : public State
{
public:
	static constexpr int kShowTimeMs = 1000;

	void Enter(StateMachine& machine) override;
	void Exit(StateMachine& machine) override;
	void Update(StateMachine& machine) override;

private:
	int elapsedMs = 0;
};

#endif
