#ifndef GAME_MENUS_INFOMENUSTATE_H
#define GAME_MENUS_INFOMENUSTATE_H

#include "Game/Menus/PanelMenuState.h"

//! The information menus: achievements, statistics, help and about.
class InfoMenuState : public PanelMenuState
{
public:
	explicit InfoMenuState(const char* name) : PanelMenuState(name)
	{
		addWidget(17);
		addWidget(19);
	}

	const SFamily& getFamily() const override;

protected:
	bool confirmPending = false;
};

#endif
