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
};

#endif
