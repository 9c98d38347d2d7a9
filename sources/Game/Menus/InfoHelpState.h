#ifndef GAME_MENUS_INFOHELPSTATE_H
#define GAME_MENUS_INFOHELPSTATE_H

#include "Game/Menus/InfoMenuState.h"

//! The help pages tab.
class InfoHelpState : public InfoMenuState
{
public:
	explicit InfoHelpState(const char* name = "InfoHelp") : InfoMenuState(name)
	{
		addWidget(18);
		addWidget(15);
		addWidget(13);
		if (helpPageCount == 0)
			helpPageCount = 13;
	}

	int getTabIndex() const override { return 2; }

	//! The count of help pages, set once by the first help state.
	static int helpPageCount;
};

#endif
