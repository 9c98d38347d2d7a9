#ifndef GAME_MENUS_OPTIONVOLUMESSTATE_H
#define GAME_MENUS_OPTIONVOLUMESSTATE_H

#include "Game/Menus/OptionMenuState.h"

//! The volumes and music playlist tab.
class OptionVolumesState : public OptionMenuState
{
public:
	explicit OptionVolumesState(const char* name = "OptionVolumes") : OptionMenuState(name)
	{
		addWidget(7);
	}

	int getTabIndex() const override { return 0; }

protected:
	int playlist = -2;
};

#endif
