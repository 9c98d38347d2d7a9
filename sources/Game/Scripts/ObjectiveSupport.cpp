/*
 * Answers small questions about the player, passes simple requests to the HUD, and works out how
 * many condition points an update costs. The player queries start from Player::currentPlayer and
 * cope with there being none; the HUD calls do nothing without a manager. The two loss functions
 * compare against a reading kept by the caller, so that variable has to live on between updates
 * and start from a sensible value, or the first call charges a change that never happened.
 */
#include "Game/Scripts/ObjectiveSupport.h"

#include <cstdint>

#include "Game/AI/WantedLevelManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"

namespace objectivesupport
{
bool playerPosition(lumora::core::vector3df& out)
{
	const Player* player = Player::currentPlayer;
	if (player == nullptr)
		return false;
	LevelObject* vehicle = player->getCurrentVehicle();
	const bool seated = (player->flags & (Character::kDriverFlag | Character::kPassengerFlag)) != 0;
	// Both tests are needed: with a vehicle set but no seat flag, the character's own position is
	// used.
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
	// The cast also gives null when the current vehicle object is not of class Vehicle.
	return player != nullptr ? dynamic_cast<Vehicle*>(player->getCurrentVehicle()) : nullptr;
}

bool isPlayerObject(const LevelObject* object)
{
	const Player* player = Player::currentPlayer;
	// The seat flags are not looked at here, unlike in playerSeatedIn: being the current vehicle
	// is enough.
	return object != nullptr && player != nullptr &&
		   (object == player->getCharacter() || object == player->getCurrentVehicle());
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
	// Values other than 0 and 1 all select the third look.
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
		hud->setMinimapBlip(object, true, kind);
}

void removeBlip(LevelObject* object)
{
	if (CHudManager* hud = CHudManager::getInstance())
		hud->setMinimapBlip(object, false, 0);
}

// Named: the unity build puts other files' constants of the same names beside these.
namespace conditionloss
{
//! Bit 1 of the vehicle's collision byte: it hit a character.
constexpr std::uint8_t kCharacterHit = 0x2;
constexpr float kSpeedLimitKmh = 75.0f;

//! The integer product elapsed x rate over 1000, only when positive.
float perSecond(int elapsedMs, int rate)
{
	const int product = elapsedMs * rate;
	// A step of 16 ms at rate 25 gives 400, so 0.4 points.
	return product > 0 ? static_cast<float>(product) / 1000.0f : 0.0f;
}
} // namespace conditionloss

float vehicleConditionLoss(Vehicle& vehicle, bool airborne, int elapsedMs, int& lastHealth)
{
	using namespace conditionloss;
	float loss = 0.0f;
	const int health = vehicle.getHealth();
	// A drop from 80 to 74 costs 6 * 5 = 30 points.
	if (health < lastHealth)
		loss += static_cast<float>((lastHealth - health) * 5);
	// Stored after a rise as well, so damage following a repair is measured from the repaired
	// health.
	lastHealth = health;
	if ((vehicle.collisionHold & kCharacterHit) != 0)
	{
		// Clearing the bit charges one hit once; the other bits keep their values.
		vehicle.collisionHold = static_cast<std::uint8_t>(vehicle.collisionHold & ~kCharacterHit);
		loss += 20.0f;
	}
	if (vehicle.getSpeed() > kSpeedLimitKmh)
		loss += perSecond(elapsedMs, 25);
	if (airborne)
		loss += perSecond(elapsedMs, 50);
	if (vehicle.drift > 0.0f)
		loss += perSecond(elapsedMs, 50);
	return loss;
}

float wantedConditionLoss(int elapsedMs, int& lastWantedLevel)
{
	float loss = 0.0f;
	const int level = wantedLevel();
	if (level > 0)
		loss += conditionloss::perSecond(elapsedMs, 10);
	// Going from level 1 to 3 costs 200 points at once, on top of the charge for time.
	if (level > lastWantedLevel)
		loss += static_cast<float>((level - lastWantedLevel) * 100);
	// Follows the level down too, so a later rise is charged again.
	lastWantedLevel = level;
	return loss;
}
} // namespace objectivesupport
