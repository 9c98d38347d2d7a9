#ifndef GAME_MENUS_CARRENTALSTATE_H
#define GAME_MENUS_CARRENTALSTATE_H

#include "Game/Menus/ShopMenuState.h"

//! The car rental tab of the service menu.
class CarRentalState : public ShopMenuState
{
public:
	explicit CarRentalState(const char* name = "ServiceCarRental") : ShopMenuState(name)
	{
		addWidget(16);
		addWidget(3);
		addWidget(18);
		addWidget(20);
	}

	int getTabIndex() const override { return 2; }
	int getChosenCar() const { return chosenEntry; }
	//! The price shown and charged for a rental (0 outside the table).
	int getPrice(int rental) const;

	//! Takes the shop widget and the page arrows ((n - 1) / 4 + 1 pages).
	void onActivate() override;
	void buildRows() override;

	//! The purchase of a "yes": the car is built, placed where the player stands and marked as
	//! his; he steps to a free point beside it and pays. Not enough money, or a template that
	//! builds no vehicle (one log line), charges nothing.
	void rent(int rental);

protected:
	int confirmQuestion() const override { return 4137; }
	void purchase(int rental) override { rent(rental); }
};

#endif
