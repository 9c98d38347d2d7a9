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

	//! The items the shop sells.
	static constexpr int kItemCount = 12;
	static constexpr int kRowsPerPage = 4;

	int getTabIndex() const override { return 1; }
	int getChosenItem() const { return chosenItem; }
	//! The price shown and charged for an item (0 outside the table).
	int getPrice(int item) const;

	//! Takes the shop widget and the page arrows (3 pages, at the chosen item's page).
	void onActivate() override;
	//! Releases the panel and the arrows.
	void onDeactivate() override;
	//! Arrows rebuild the rows; a row press (not during a swipe) asks "Confirm".
	bool onWidgetEvent(MenuWidget* widget, int code) override;
	//! The answer to "Confirm" for the chosen item, once.
	void onUpdate() override;
	//! The four rows of the arrows' page, then the shop, money and arrows widgets refresh.
	void buildRows();

protected:
	void buy(int item);

	float priceFactor = 1.0f;
	bool inGame = false;
	int chosenItem = -1;
};

#endif
