// The player's cash, armour, health, statistics counters and stored position.

#include <cstdio>

#include "Game/Achievements/Achievements.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Player/Player.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/os/Printer.h"

namespace playermoney
{
constexpr int kRecordUnit = 100;

// Adds in double, which holds each 32-bit counter exactly, then cuts the fraction: 10 + 2.7 gives
// 12. A NaN fails sum == sum, and a sum at or beyond the limits would make the cast undefined, so
// in both cases the counter stays as it was.
int truncatedSum(std::int32_t counter, float amount)
{
	const double sum = static_cast<double>(counter) + static_cast<double>(amount);
	if (!(sum == sum) || sum >= 2147483647.0 || sum <= -2147483648.0)
		return counter;
	return static_cast<int>(sum);
}

// Indexed by the `kind` of addDistanceStat(), so the order here must match the numbering of the
// kinds.
void (*const kDistanceUnits[Player::kDistanceKinds])() = {
	&Achievements::onDistanceTravelled, &Achievements::onRoadDistance, &Achievements::onFlyingDistance,
	&Achievements::onBoatDistance};
} // namespace playermoney

// Under unlimited money the cash can only rise: with 500 held, 200 is ignored and 800 is taken.
void Player::setMoney(int amount)
{
	if (unlimitedMoney)
	{
		if (amount > money)
			money = amount;
		return;
	}
	money = amount;
}

void Player::setMoneyFromSave(int amount)
{
	if (amount < 0)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "player: saved cash %d is below 0; 0 is used", amount);
		amount = 0;
	}
	setMoney(amount);
}

void Player::addMoney(int amount)
{
	if (unlimitedMoney && amount <= 0)
		return;
	money += amount;
	if (CHudManager* hud = CHudManager::getInstance())
		hud->showMoneyEarned(amount);
}

// Spends no more than is held: with 30 in hand a price of 50 takes 30, and 30 is what the
// achievements and the HUD are told. Under unlimited money neither hears of it.
void Player::spendMoney(int amount)
{
	if (unlimitedMoney && amount >= 0)
		return;
	if (amount > money)
		amount = money;
	money -= amount;
	Achievements::onMoneySpent(amount);
	if (CHudManager* hud = CHudManager::getInstance())
		hud->showMoneySpent(amount);
}

void Player::addArmour(int amount)
{
	if (CHudManager* hud = CHudManager::getInstance())
		hud->blinkArmour(true);
	armour += amount;
	if (armour > kMaxArmour)
		armour = kMaxArmour;
}

void Player::addHealth(int amount)
{
	if (CHudManager* hud = CHudManager::getInstance())
		hud->blinkHealth(true);
	health += amount;
	if (health > maxHealth)
		health = maxHealth;
}

void Player::addStatA(float amount)
{
	recordCounterA = playermoney::truncatedSum(recordCounterA, amount);
}

void Player::addStatB(float amount)
{
	recordCounterB = playermoney::truncatedSum(recordCounterB, amount);
}

// Records whole units only: a counter of 250 reports 250 / 100 = 2, and the remaining 50 is
// dropped with the reset. Below 100 nothing is reported, yet the counter still starts over.
void Player::flushStatA()
{
	if (recordCounterA >= playermoney::kRecordUnit)
		Achievements::recordJumpDistance(recordCounterA / playermoney::kRecordUnit);
	recordCounterA = 0;
}

void Player::flushStatB()
{
	if (recordCounterB >= playermoney::kRecordUnit)
		Achievements::recordDriftDistance(recordCounterB / playermoney::kRecordUnit);
	recordCounterB = 0;
}

void Player::addDistanceStat(float amount, int kind)
{
	if (kind < 0 || kind >= kDistanceKinds)
		return;
	std::int32_t& counter = distanceCounters[kind];
	counter = playermoney::truncatedSum(counter, amount);
	// Passing the limit reports one unit, however far past it the sum went; the excess isn't
	// carried over.
	if (counter > kDistanceWrap)
	{
		counter = 0;
		playermoney::kDistanceUnits[kind]();
	}
}

void Player::storePosition()
{
	// For a seated player the place is the vehicle's, while the navigation group and triangle are
	// the player's own.
	storedPosition = isSeated() ? getVehicle()->getPosition() : getPosition();
	storedNav[0] = getNavGroup();
	storedNav[1] = getNavTriangle();
	std::printf("storePosition: (% f, % f, % f)\n", static_cast<double>(storedPosition.X),
				static_cast<double>(storedPosition.Y), static_cast<double>(storedPosition.Z));
	storedPositionValid = 1;
}

// Works once per storePosition(), as the valid mark is cleared at the end. Whether a vehicle or
// the player is moved depends on the seat now, not on the seat when the position was stored.
void Player::restorePosition()
{
	if (storedPositionValid == 0)
		return;
	std::printf("restorePosition: (% f, % f, % f)\n", static_cast<double>(storedPosition.X),
				static_cast<double>(storedPosition.Y), static_cast<double>(storedPosition.Z));
	LevelObject* moved = isSeated() ? getVehicle() : this;
	lumora::core::vector3df at = storedPosition;
	// Only a vehicle is lifted; the player on foot returns to the exact stored point.
	if (moved != this)
		at.Z += kRestoreLift;
	moved->setPosition(at);
	if (PhysicAttributes* attributes = moved->getPhysicAttributes())
	{
		// Built from `at`, so the navigation triangle is set with the lifted height the object
		// really has.
		const float point[3] = {at.X, at.Y, at.Z};
		attributes->setNavTriangle(static_cast<std::int16_t>(storedNav[0]), storedNav[1], point);
		attributes->resetState();
	}
	storedPositionValid = 0;
}
