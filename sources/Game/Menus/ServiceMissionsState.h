#ifndef GAME_MENUS_SERVICEMISSIONSSTATE_H
#define GAME_MENUS_SERVICEMISSIONSSTATE_H

#include "Game/Menus/ServiceMenuState.h"

//! The mission list tab of the service menu.
class ServiceMissionsState : public ServiceMenuState
{
public:
	explicit ServiceMissionsState(const char* name = "ServiceMissions") : ServiceMenuState(name)
	{
		addWidget(6);
		addWidget(18);
		addWidget(15);
	}

	int getTabIndex() const override { return 0; }

protected:
	int missionValue = 0;
};

#endif
