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

	static constexpr int kRowsPerPage = 4;

	int getTabIndex() const override { return 2; }
	int getChosenCar() const { return chosenCar; }
	//! The price shown and charged for a rental (0 outside the table).
	int getPrice(int rental) const;

	//! Takes the shop widget and the page arrows ((n - 1) / 4 + 1 pages).
	void onActivate() override;
	//! Releases the panel and the arrows.
	void onDeactivate() override;
	//! Arrows rebuild the rows; a row press (not during a swipe) asks "Confirm".
	bool onWidgetEvent(MenuWidget* widget, int code) override;
	//! The answer to "Confirm" for the chosen car, once.
	void onUpdate() override;
	void buildRows();

protected:
	void rent(int rental);

	float priceFactor = 1.0f;
	int chosenCar = -1;
};

#endif
