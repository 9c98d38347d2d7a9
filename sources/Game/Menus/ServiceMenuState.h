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

protected:
	//! The shops in the city: the panel's tab buttons hidden and their own title.
	static void hideTabsAndTitle(int titleId);
	//! The game state that pushed a shop's menu leaves the game-flow stack.
	static void popShopGameState();
	//! Row state of an item the player may buy at that price: 7 available, 6 not affordable.
	static int affordability(int price);
};

#endif
