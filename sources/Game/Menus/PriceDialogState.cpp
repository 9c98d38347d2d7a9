/*
 * Points the inherited dialog code at the price widget instead of the usual one.
 */
#include "Game/Menus/PriceDialogState.h"

#include "Game/Menus/MenuManager.h"

MenuWidget* PriceDialogState::getDialogWidget() const
{
	return MenuManager::getInstance().getWidget(kPriceWidget);
}
