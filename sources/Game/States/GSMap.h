#ifndef GAME_STATES_GSMAP_H
#define GAME_STATES_GSMAP_H

#include "StateMachine/State.h"

//! Stands in for the map and pause state until it is built: it opens the pause menu over the map
//! and leaves once that menu has gone.
class GSMap : public State
{
public:
	GSMap();
	//! Forgets any earlier map action, keeps the HUD's touch zones off and pushes the "Map" menu.
	void Enter(StateMachine& machine) override;
	//! Gives the HUD its touches back.
	void Exit(StateMachine& machine) override;
	//! Pops itself once the map menu has left the stack, reading the map-action byte once.
	void Update(StateMachine& machine) override;

	//! Whether the next closing of the map skips its fade.
	static void SetSkipFade(bool skip) { skipFade = skip; }
	static bool GetSkipFade() { return skipFade; }

private:
	static bool skipFade;
};

#endif
