/*
 * Writes the money label and the player's amount, put through the manager's number formatting,
 * into the movie at each refresh.
 */
#include "Game/Menus/WidgetMoney.h"

#include "Game/Menus/MenuManager.h"

namespace
{
constexpr int kMoneyLabelText = 4199;
} // namespace

void WidgetMoney::refresh()
{
	MenuManager& manager = MenuManager::getInstance();
	manager.setFieldText("widgetMoney.group.txtMoney", manager.getString(kMoneyLabelText), true, false);
	manager.setFieldText("widgetMoney.group.txtAmount", manager.formatNumber(manager.getPlayerMoney()), true, false);
}
