#ifndef GAME_MENUS_MAINMENUSTATE_H
#define GAME_MENUS_MAINMENUSTATE_H

#include "Game/Menus/MenuState.h"

//! The front end's main menu.
class MainMenuState : public MenuState
{
public:
	explicit MainMenuState(const char* name = "MainMenu") : MenuState(name)
	{
		addWidget(0);
		addWidget(20);
	}

protected:
	bool continueChosen = false;
	bool newGamePending = false;
};

#endif
