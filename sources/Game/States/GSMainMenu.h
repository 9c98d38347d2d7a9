#ifndef GAME_STATES_GSMAINMENU_H
#define GAME_STATES_GSMAINMENU_H

#include "StateMachine/State.h"

//! The main menu over the running city: opens the "MainMenu" Flash menu, runs the menu's
//! background script and parks the camera and the sound listener. While it is up every state of
//! the stack is updated, so the city keeps running behind it; leaving it hands control to the world
//! behind a blackout.
class GSMainMenu : public State
{
public:
	void Enter(StateMachine& machine) override;
	void Exit(StateMachine& machine) override;
	//! Marks the menu seen and shows the one logo of the current language.
	void Update(StateMachine& machine) override;

	//! The logo clip of a language: "LogoKorean" (6), "LogoJapanese" (5), else "LogoLatin".
	static const char* LogoForLanguage(int language);
};

#endif
