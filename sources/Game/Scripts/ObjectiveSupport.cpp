#include "Game/Scripts/ObjectiveSupport.h"

#include <cstdio>

#include "Core/Application.h"
#include "Data/Text/StringManager.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Kestrane/Player.h"
#include "Game/Kestrane/Vehicle/Vehicle.h"

namespace objectivesupport
{
bool playerPosition(lumora::core::vector3df& out)
{
	const Player* player = Player::currentPlayer;
	if (player == nullptr)
		return false;
	LevelObject* vehicle = player->getCurrentVehicle();
	const bool seated = (player->flags & (Character::kDriverFlag | Character::kPassengerFlag)) != 0;
	if (seated && vehicle != nullptr)
		out = vehicle->getPosition();
	else if (player->getCharacter() != nullptr)
		out = player->getCharacter()->getPosition();
	else
		return false;
	return true;
}

bool playerSeatedIn(const LevelObject* vehicle)
{
	const Player* player = Player::currentPlayer;
	return vehicle != nullptr && player != nullptr && player->getCurrentVehicle() == vehicle &&
		   (player->flags & (Character::kDriverFlag | Character::kPassengerFlag)) != 0;
}

Vehicle* playerVehicle()
{
	const Player* player = Player::currentPlayer;
	return player != nullptr ? dynamic_cast<Vehicle*>(player->getCurrentVehicle()) : nullptr;
}

bool isPlayerObject(const LevelObject* object)
{
	const Player* player = Player::currentPlayer;
	return object != nullptr && player != nullptr &&
		   (object == player->getCharacter() || object == player->getCurrentVehicle());
}

const char* localText(int id)
{
	Application* app = Application::GetInstance();
	if (app != nullptr && app->GetStringManager() != nullptr)
		return app->GetStringManager()->getString(id);
	static char placeholder[16];
	std::snprintf(placeholder, sizeof(placeholder), "#%d", id);
	return placeholder;
}

int wantedLevel()
{
	const WantedLevelManager* wanted = WantedLevelManager::peekInstance();
	return wanted != nullptr ? wanted->getLevel() : 0;
}

void setGaugeVisible(bool on)
{
	if (CHudManager* hud = CHudManager::getInstance())
		hud->setActionButtonVisible(on ? 1 : 0);
}

void selectGaugeIcon(int which)
{
	CHudManager* hud = CHudManager::getInstance();
	if (hud == nullptr)
		return;
	if (which == 0)
		hud->setActionIconFirst();
	else if (which == 1)
		hud->setActionIconSecond();
	else
		hud->setActionIconThird();
}

void setGaugeFill(float ratio)
{
	if (CHudManager* hud = CHudManager::getInstance())
		hud->setActionFill(ratio);
}

void resetGauge()
{
	if (CHudManager* hud = CHudManager::getInstance())
		hud->resetActionWidget();
}

void setBlip(LevelObject* object, int kind)
{
	if (CHudManager* hud = CHudManager::getInstance())
		hud->setMinimapBlip(object, kind);
}

void removeBlip(LevelObject* object)
{
	if (CHudManager* hud = CHudManager::getInstance())
		hud->removeMinimapBlip(object);
}
} // namespace objectivesupport
