/*
 * Holds what the service tabs and shops share: the panel's family table, the note that affects the
 * back sound, and the price test for shop rows. Panel events pass through here to PanelMenuState.
 */
#include "Game/Menus/ServiceMenuState.h"

#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetIGMenu.h"
#include "StateMachine/StateMachine.h"

const PanelMenuState::SFamily& ServiceMenuState::getFamily() const
{
	static const SFamily s_family = {{4162, 4158, 4159, 4161}, 4154, 4140, "Show4", {"ServiceMissions", "ServiceWeaponShop", "ServiceCarRental", "ServiceCorruption"}, 0};
	return s_family;
}

bool ServiceMenuState::onWidgetEvent(MenuWidget* widget, int code)
{
	// Set before the base class runs, because a back press reaches onBack() within this same call
	// and the flag is read there.
	serviceNote = true;
	return PanelMenuState::onWidgetEvent(widget, code);
}

void ServiceMenuState::hideTabsAndTitle(int titleId)
{
	if (auto* panel = dynamic_cast<WidgetIGMenu*>(MenuManager::getInstance().getWidget(kPanelWidget)))
	{
		panel->hideButtons();
		panel->setTitleId(titleId);
		panel->refresh();
	}
}

void ServiceMenuState::popShopGameState()
{
	StateMachine::GetInstance().PopState();
}

int ServiceMenuState::affordability(int price)
{
	constexpr int kAvailable = 7;
	constexpr int kUnaffordable = 6;
	const Player* player = Player::currentPlayer;
	// Without a player, or with purchases blocked, nothing is affordable, even with unlimited
	// money.
	if (player == nullptr || player->purchaseBlocked)
		return kUnaffordable;
	if (player->isMoneyUnlimited())
		return kAvailable;
	// Money equal to the price is enough: 500 against a price of 500 gives 7, 499 gives 6.
	return player->getMoney() < price ? kUnaffordable : kAvailable;
}
