#ifndef GAME_MENUS_INGAMEWEAPONSHOPSTATE_H
#define GAME_MENUS_INGAMEWEAPONSHOPSTATE_H

#include "Game/Menus/WeaponShopState.h"

//! The weapon shop at a shop in the city, prices x 0.75.
class InGameWeaponShopState : public WeaponShopState
{
public:
	explicit InGameWeaponShopState(const char* name = "InGameWeaponShop") : WeaponShopState(name)
	{
		removeWidget(19);
		priceFactor = 0.75f;
		inGame = true;
	}

	int getTabIndex() const override { return 1; }

	//! The shop's own menu: no tabs, its own title.
	void onActivate() override
	{
		WeaponShopState::onActivate();
		hideTabsAndTitle(12311);
	}
	//! Leaving the shop's menu also leaves the shop's game state, which resumes play.
	void onPop() override
	{
		WeaponShopState::onPop();
		popShopGameState();
	}
};

#endif
