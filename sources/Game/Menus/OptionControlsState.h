/*
 * Adds widget 8 to the option screens' common set; everything else about this tab is inherited.
 */
#ifndef GAME_MENUS_OPTIONCONTROLSSTATE_H
#define GAME_MENUS_OPTIONCONTROLSSTATE_H

#include "Game/Menus/OptionMenuState.h"

//! The control settings tab.
class OptionControlsState : public OptionMenuState
{
public:
	explicit OptionControlsState(const char* name = "OptionControls") : OptionMenuState(name)
	{
		addWidget(8);
	}

	// Must match the position of "OptionControls" in the targets of OptionMenuState::getFamily().
	int getTabIndex() const override { return 1; }
};

#endif
