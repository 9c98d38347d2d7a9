/*
 * Turns the current player's armour into a left clip and a visibility flag; armour 100 of 200 on a
 * 60 wide module clips 30.
 */
#include "Game/HUD/Elements/ArmourGauge.h"

#include "Game/HUD/CHudManager.h"
#include "Game/Player/Player.h"

void ArmourGauge::update(double frameMs)
{
	const Player* player = Player::currentPlayer;
	if (player == nullptr)
	{
		setFlag(EF_VISIBLE, false);
		return;
	}
	clipLeft = moduleWidth - (moduleWidth * player->armour) / Player::kMaxArmour;
	const CHudManager* hud = CHudManager::getInstance();
	const bool inCar = hud != nullptr && hud->isCarLayoutCurrent();
	setFlag(EF_VISIBLE, player->armour >= 1 && !inCar);
	updateBlink(frameMs);
}
