#ifndef GAME_MENUS_SHOPMENUSTATE_H
#define GAME_MENUS_SHOPMENUSTATE_H

#include "Game/Menus/ServiceMenuState.h"

//! What the weapon shop and the car rental share: the shop widget with four rows a page under the
//! page arrows, a row press that asks "Confirm", and the purchase of the chosen entry once the
//! answer is in. The kinds give the rows, the question and the purchase.
class ShopMenuState : public ServiceMenuState
{
public:
	static constexpr int kRowsPerPage = 4;
	static constexpr int kShopWidget = 3;
	static constexpr int kMoneyWidget = 16;

	using ServiceMenuState::ServiceMenuState;

	//! Releases the panel and the arrows.
	void onDeactivate() override;
	//! Arrows rebuild the rows; a row press (not during a swipe) asks "Confirm".
	bool onWidgetEvent(MenuWidget* widget, int code) override;
	//! The answer to "Confirm" for the chosen entry, once: the purchase, or sound 93 for "no".
	void onUpdate() override;
	//! The rows of the arrows' page, then the shop, money and arrows widgets refresh.
	virtual void buildRows() = 0;

protected:
	//! Takes the shop widget and the page arrows (at the chosen entry's page), then the rows.
	void takeShopWidgets(int entryCount);
	//! The arrows' page (0 without arrows).
	static int currentPage();
	//! The end of building the rows: the money and the arrows show the new state.
	static void refreshMoneyAndPages();
	virtual int confirmQuestion() const = 0;
	virtual void purchase(int entry) = 0;

	float priceFactor = 1.0f;
	int chosenEntry = -1;
};

#endif
