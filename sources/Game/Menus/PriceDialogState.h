#ifndef GAME_MENUS_PRICEDIALOGSTATE_H
#define GAME_MENUS_PRICEDIALOGSTATE_H

#include "Game/Menus/ConfirmState.h"

//! A question with a price (widget 30) under the top bar, beside the player's money.
class PriceDialogState : public ConfirmState
{
public:
	static constexpr int kPriceWidget = 30;

	explicit PriceDialogState(const char* name) : ConfirmState(name)
	{
		removeWidget(kDialogWidget);
		addWidget(kPriceWidget);
		addWidget(16);
		addWidget(32);
	}

	MenuWidget* getDialogWidget() const override;
};

#endif
