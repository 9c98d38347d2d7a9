#ifndef GAME_MENUS_SERVICEMENUSTATE_H
#define GAME_MENUS_SERVICEMENUSTATE_H

#include "Game/Menus/PanelMenuState.h"

//! The service menus: missions, weapon shop, car rental and bribe.
class ServiceMenuState : public PanelMenuState
{
public:
	explicit ServiceMenuState(const char* name) : PanelMenuState(name)
	{
		addWidget(17);
		addWidget(19);
	}

	const SFamily& getFamily() const override;
	//! Notes every widget event for the back button's sound.
	bool onWidgetEvent(MenuWidget* widget, int code) override;
};

#endif
