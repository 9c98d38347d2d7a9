#ifndef GAME_MENUS_SPLASHSTATE_H
#define GAME_MENUS_SPLASHSTATE_H

#include "Game/Menus/MenuState.h"

//! The splash screen; no logic of its own.
class SplashState : public MenuState
{
public:
	explicit SplashState(const char* name = "Splash") : MenuState(name)
	{
		addWidget(25);
	}
};

#endif
