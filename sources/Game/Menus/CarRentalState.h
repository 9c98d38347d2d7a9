#ifndef GAME_MENUS_CARRENTALSTATE_H
#define GAME_MENUS_CARRENTALSTATE_H

#include "Game/Menus/ServiceMenuState.h"

//! The car rental tab of the service menu.
class CarRentalState : public ServiceMenuState
{
public:
	explicit CarRentalState(const char* name = "ServiceCarRental") : ServiceMenuState(name)
	{
		addWidget(16);
		addWidget(3);
		addWidget(18);
		addWidget(20);
	}

	int getTabIndex() const override { return 2; }

protected:
	float priceFactor = 1.0f;
	int chosenCar = -1;
};

#endif
