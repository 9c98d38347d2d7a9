#ifndef GAME_MENUS_OPTIONLANGUAGESTATE_H
#define GAME_MENUS_OPTIONLANGUAGESTATE_H

#include "Game/Menus/OptionMenuState.h"

//! The language tab: the language widget (9) does the choosing and saving by itself.
class OptionLanguageState : public OptionMenuState
{
public:
	static constexpr int kLanguageWidget = 9;

	explicit OptionLanguageState(const char* name = "OptionLanguage") : OptionMenuState(name)
	{
		addWidget(kLanguageWidget);
	}

	int getTabIndex() const override { return 2; }
	//! The family's activation, then takes the language widget (released with the panel).
	void onActivate() override;
};

#endif
