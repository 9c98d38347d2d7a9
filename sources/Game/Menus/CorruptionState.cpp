/*
 * Sells wanted badges one at a time through a panel widget. Activation claims the panel and shows
 * the level; a press checks level and money, lowers the level, charges the player and updates the
 * panel. The level is read from WantedLevelManager each time, with no copy kept in the state.
 */
#include "Game/Menus/CorruptionState.h"

#include "Game/AI/WantedLevelManager.h"
#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetCorruption.h"

namespace corruptionstate
{
constexpr int kSoundOk = 96;

int wantedLevel()
{
	const WantedLevelManager* wanted = WantedLevelManager::peekInstance();
	return wanted != nullptr ? wanted->getLevel() : 0;
}
} // namespace corruptionstate

void CorruptionState::onActivate()
{
	ServiceMenuState::onActivate();
	auto* panel = dynamic_cast<WidgetCorruption*>(MenuManager::getInstance().getWidget(kCorruptionWidget));
	if (panel == nullptr)
		return;
	panel->setOwner(this);
	panel->setWantedLevel(corruptionstate::wantedLevel());
	refresh();
}

bool CorruptionState::onWidgetEvent(MenuWidget* widget, int code)
{
	MenuManager& manager = MenuManager::getInstance();
	auto* panel = dynamic_cast<WidgetCorruption*>(widget);
	if (panel == nullptr || widget != manager.getWidget(kCorruptionWidget))
		return ServiceMenuState::onWidgetEvent(widget, code);
	serviceNote = true;
	if (code != 1)
		return false;
	manager.playUISound(corruptionstate::kSoundOk);
	WantedLevelManager* wanted = WantedLevelManager::peekInstance();
	Player* player = Player::currentPlayer;
	const int level = wanted != nullptr ? wanted->getLevel() : 0;
	// A level above 0 implies that the manager exists, so wanted is not null below. A refused
	// press still counts as handled.
	if (level <= 0 || player == nullptr
		|| (!player->isMoneyUnlimited() && player->getMoney() < WidgetCorruption::kPricePerBadge))
		return true;
	wanted->setLevel(level - 1);
	player->spendMoney(WidgetCorruption::kPricePerBadge);
	// The level is read back, so the panel shows what the manager now holds.
	panel->setWantedLevel(wanted->getLevel());
	refresh();
	return true;
}
