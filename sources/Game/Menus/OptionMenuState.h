#ifndef GAME_MENUS_OPTIONMENUSTATE_H
#define GAME_MENUS_OPTIONMENUSTATE_H

#include "Game/Menus/PanelMenuState.h"

//! The option menus: volumes, controls, language and game settings.
class OptionMenuState : public PanelMenuState
{
public:
	explicit OptionMenuState(const char* name) : PanelMenuState(name)
	{
		addWidget(17);
		addWidget(19);
	}

	const SFamily& getFamily() const override;
};

#endif
