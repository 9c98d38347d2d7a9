#ifndef GAME_MENUS_INFOACHIEVEMENTSSTATE_H
#define GAME_MENUS_INFOACHIEVEMENTSSTATE_H

#include "Game/Menus/InfoMenuState.h"

//! The achievement list tab.
class InfoAchievementsState : public InfoMenuState
{
public:
	explicit InfoAchievementsState(const char* name = "InfoAchievements") : InfoMenuState(name)
	{
		addWidget(11);
		addWidget(18);
		addWidget(15);
	}

	int getTabIndex() const override { return 0; }

protected:
	bool fsCommandPending = false;
};

#endif
