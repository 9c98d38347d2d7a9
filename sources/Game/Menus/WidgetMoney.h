/*
 * Ties the "widgetMoney" clip to the MenuWidget base, where it overrides only refresh.
 */
#ifndef GAME_MENUS_WIDGETMONEY_H
#define GAME_MENUS_WIDGETMONEY_H

#include "Game/Menus/MenuWidget.h"

//! The player's money (widget 16).
class WidgetMoney : public MenuWidget
{
public:
	explicit WidgetMoney(RenderFX* movie) : MenuWidget(movie, "widgetMoney") {}

	void refresh() override;
};

#endif
