#ifndef GAME_MENUS_MAINMENUSTATE_H
#define GAME_MENUS_MAINMENUSTATE_H

#include "Game/Menus/DialogQuestion.h"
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
	void onDeactivate() override;
	//! Code 1: a main button; 3: the online service; 4: the promotion page (while it is ready).
	bool onWidgetEvent(MenuWidget* widget, int code) override;
	//! Reads the answer to the new-game question once it is back on top.
	void update(int milliseconds) override;

protected:
	//! Continue and new game start the story and end the front end; 2 and 3 open their tabs.
	void chooseButton(int button);

	bool continueChosen = false;
	DialogQuestion newGameQuestion;
};

#endif
