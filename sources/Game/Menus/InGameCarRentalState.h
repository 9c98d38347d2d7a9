#ifndef GAME_MENUS_INGAMECARRENTALSTATE_H
#define GAME_MENUS_INGAMECARRENTALSTATE_H

#include "Game/Menus/CarRentalState.h"

//! The car rental at a rental point, prices x 0.75.
class InGameCarRentalState : public CarRentalState
{
public:
	explicit InGameCarRentalState(const char* name = "InGameCarRental") : CarRentalState(name)
	{
		removeWidget(19);
		priceFactor = 0.75f;
	}

	int getTabIndex() const override { return 2; }

	//! The shop's own menu: no tabs, its own title.
	void onActivate() override
	{
		CarRentalState::onActivate();
		hideTabsAndTitle(4159);
	}
	//! Leaving the shop's menu also leaves the shop's game state, which resumes play.
	void onPop() override
	{
		CarRentalState::onPop();
		popShopGameState();
	}
};

#endif
