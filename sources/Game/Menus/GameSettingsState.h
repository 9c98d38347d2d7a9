#ifndef GAME_MENUS_GAMESETTINGSSTATE_H
#define GAME_MENUS_GAMESETTINGSSTATE_H

#include "Game/Menus/OptionMenuState.h"

//! The game settings tab.
class GameSettingsState : public OptionMenuState
{
public:
	explicit GameSettingsState(const char* name = "OptionGameSettings") : OptionMenuState(name)
	{
		addWidget(18);
		addWidget(28);
	}

	int getTabIndex() const override { return 3; }
};

#endif
