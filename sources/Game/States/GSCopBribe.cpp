#include "Game/States/GSCopBribe.h"

#include <string>

#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/States/PlayFreeze.h"
#include "Game/Weapon/WeaponManager.h"
#include "StateMachine/StateMachine.h"

void GSCopBribe::Enter(StateMachine&)
{
	PlayFreeze::freeze();
	MenuManager& menus = MenuManager::getInstance();
	menuDepthAtEnter = menus.getMenuDepth();
	const Player* player = Player::currentPlayer;
	// The weapons alone: the armour is lost either way.
	bribePrice = player != nullptr ? WeaponManager::getOwnedWeaponsValue(player->getInventory(), 0) : 0;
	menus.hideHudTexts();
	question.ask(kQuestionText, bribePrice);
}

void GSCopBribe::Exit(StateMachine&)
{
	PlayFreeze::giveBack();
}

void GSCopBribe::Update(StateMachine& machine)
{
	if (MenuManager::getInstance().getMenuDepth() > menuDepthAtEnter)
		return;
	// An answer that never came (no dialog in the menus) counts as no.
	bool yes = false;
	if (!question.takeAnswer(yes))
		yes = false;
	Player* player = Player::currentPlayer;
	if (yes)
	{
		PlayFreeze::playSound(kSoundYes);
		if (player != nullptr)
		{
			player->spendMoney(bribePrice);
			player->switchToWeapon(kKeptWeapon);
		}
	}
	else
	{
		PlayFreeze::playSound(kSoundNo);
		if (player != nullptr)
		{
			WeaponManager::removeAllWeapons(player->getInventory());
			WeaponManager::giveWeapon(kKeptWeapon, player->getInventory(), true);
			player->switchToWeapon(kKeptWeapon);
			player->armour = 0;
			// Adding nothing makes the armour gauge blink.
			player->addArmour(0);
		}
	}
	if (player != nullptr)
		player->stop();
	// The pop deletes this state: nothing may follow it.
	machine.PopState();
}
