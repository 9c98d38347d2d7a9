#ifndef GAME_MENUS_INFOABOUTSTATE_H
#define GAME_MENUS_INFOABOUTSTATE_H

#include "Game/Menus/InfoMenuState.h"

//! The about pages tab.
class InfoAboutState : public InfoMenuState
{
public:
	explicit InfoAboutState(const char* name = "InfoAbout") : InfoMenuState(name)
	{
		addWidget(14);
		addWidget(18);
	}

	int getTabIndex() const override { return 3; }

protected:
	bool linkPending = false;
	bool fsCommandPending = false;
};

#endif
