#include "Game/HUD/CHudManager.h"

#include "Game/ControlHandlers/ControlActions.h"
#include "Game/HUD/CarHudLayout.h"
#include "Game/HUD/Elements/TouchButton.h"
#include "Game/HUD/FootHudLayout.h"
#include "Game/HUD/HelicopterHudLayout.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Weapon/Weapon.h"

namespace hudfire
{
constexpr int kContinuousFireType = 10;

//! On foot, the hands are busy while swimming or climbing: no weapon in the hand, no fire button.
//! (Aiming through the scope is another layout, so it never counts here.)
bool handsBusyOnFoot(const Player& player)
{
	return player.swimming != 0 || player.climbing != 0;
}
} // namespace hudfire

void CHudManager::updateFireButtons()
{
	Player* player = Player::currentPlayer;
	if (player == nullptr || currentLayout == nullptr)
		return;
	Weapon* weapon = player->getWeapon();
	if (currentLayout == footLayout && footLayout->isShown())
	{
		if (hudfire::handsBusyOnFoot(*player))
		{
			if (weapon != nullptr && weapon->getType() == hudfire::kContinuousFireType && player->fireLoopFlag != 0)
			{
				ControlActions::stopFiringLoop(*player);
				player->fireLoopFlag = 0;
			}
			if (weapon != nullptr)
				weapon->hideModel();
			if (fireButton != nullptr)
				fireButton->hide();
			return;
		}
		if (weapon != nullptr)
			weapon->showModel();
		if (fireButton != nullptr)
			fireButton->show();
		return;
	}
	const ScriptManager* scripts = ScriptManager::getInstance();
	const bool can = player->canUseCurrentWeapon() && (scripts == nullptr || !scripts->isInCinematic());
	if (currentLayout == carLayout)
		carLayout->setVehicleFireButtonVisible(can);
	else if (currentLayout == helicopterLayout)
		helicopterLayout->setHelicopterFireButtonVisible(can);
}
