#ifndef GAME_MENUS_CORRUPTIONSTATE_H
#define GAME_MENUS_CORRUPTIONSTATE_H

#include "Game/Menus/ServiceMenuState.h"

//! The bribe tab of the service menu.
class CorruptionState : public ServiceMenuState
{
public:
	explicit CorruptionState(const char* name = "ServiceCorruption") : ServiceMenuState(name)
	{
		addWidget(16);
		addWidget(5);
	}

	int getTabIndex() const override { return 3; }
};

#endif
