#ifndef GAME_MENUS_CORRUPTIONSTATE_H
#define GAME_MENUS_CORRUPTIONSTATE_H

#include "Game/Menus/ServiceMenuState.h"

//! The bribe tab of the service menu: each press of the panel's button buys one wanted badge away.
class CorruptionState : public ServiceMenuState
{
public:
	static constexpr int kCorruptionWidget = 5;
	static constexpr int kMoneyWidget = 16;

	explicit CorruptionState(const char* name = "ServiceCorruption") : ServiceMenuState(name)
	{
		addWidget(kMoneyWidget);
		addWidget(kCorruptionWidget);
	}

	int getTabIndex() const override { return 3; }

	//! Takes the bribe panel and gives it the current wanted level.
	void onActivate() override;
	//! The panel's button: with a level above 0 and 5000 to pay (or unlimited money) the level
	//! drops by one and the badge is charged; otherwise nothing happens.
	bool onWidgetEvent(MenuWidget* widget, int code) override;
};

#endif
