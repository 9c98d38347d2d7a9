#ifndef GAME_MENUS_OPTIONLANGUAGESTATE_H
#define GAME_MENUS_OPTIONLANGUAGESTATE_H

#include "Game/Menus/OptionMenuState.h"

//! The language tab.
class OptionLanguageState : public OptionMenuState
{
public:
	explicit OptionLanguageState(const char* name = "OptionLanguage") : OptionMenuState(name)
	{
		addWidget(9);
	}

	int getTabIndex() const override { return 2; }
};

#endif
