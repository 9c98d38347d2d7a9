#ifndef GAME_MENUS_WEAPONSHOPSTATE_H
#define GAME_MENUS_WEAPONSHOPSTATE_H

#include "Game/Menus/ServiceMenuState.h"

//! The weapon shop tab of the service menu.
class WeaponShopState : public ServiceMenuState
{
public:
	explicit WeaponShopState(const char* name = "ServiceWeaponShop") : ServiceMenuState(name)
	{
		addWidget(17);
		addWidget(16);
		addWidget(3);
		addWidget(18);
		addWidget(20);
	}

	int getTabIndex() const override { return 1; }

protected:
	float priceFactor = 1.0f;
	bool inGame = false;
	int chosenItem = -1;
};

#endif
