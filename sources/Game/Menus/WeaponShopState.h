#ifndef GAME_MENUS_WEAPONSHOPSTATE_H
#define GAME_MENUS_WEAPONSHOPSTATE_H

#include "Game/Menus/ShopMenuState.h"

//! The weapon shop tab of the service menu.
class WeaponShopState : public ShopMenuState
{
public:
	explicit WeaponShopState(const char* name = "ServiceWeaponShop") : ShopMenuState(name)
	{
		addWidget(17);
		addWidget(16);
		addWidget(3);
		addWidget(18);
		addWidget(20);
	}

	//! The items the shop sells.
	static constexpr int kItemCount = 12;

	int getTabIndex() const override { return 1; }
	int getChosenItem() const { return chosenEntry; }
	//! The price shown and charged for an item (0 outside the table).
	int getPrice(int item) const;

	//! Takes the shop widget and the page arrows (3 pages, at the chosen item's page).
	void onActivate() override;
	void buildRows() override;

protected:
	int confirmQuestion() const override { return 4136; }
	void purchase(int item) override { buy(item); }
	void buy(int item);

	bool inGame = false;
};

#endif
