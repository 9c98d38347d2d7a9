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

	//! The four buttons: continue (only with a save file), new game, options, information.
	void onActivate() override;
	//! Buttons 0 and 1 start the story and end the front end; 2 and 3 open their tabs.
	bool onWidgetEvent(MenuWidget* widget, int code) override;

protected:
	bool continueChosen = false;
	bool newGamePending = false;
};

#endif
