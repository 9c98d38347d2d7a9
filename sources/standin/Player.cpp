/*
 * Keeps the player's money, armour, health, targets and nearby service point as plain values and
 * reports calls to CallRecorder. Two static pointers name the current and the main player, and
 * ofCharacter maps a level object back to one of them. Calls that have to format a number ask
 * Listening first, so no string is built when nobody records.
 */
#include "Game/Kestrane/Player.h"

#include <string>

#include "Game/World/ServicePoint.h"
#include "standin/CallRecorder.h"

Player* Player::currentPlayer = nullptr;
Player* Player::mainPlayer = nullptr;

Player::Player()
{
	setCategory(kPlayerCategory);
}

lumora::core::vector3df Player::getControlledPosition() const
{
	// With a vehicle, the ride's position stands for the player's; without one the player's own is
	// used.
	const LevelObject* ride = getVehicle();
	return ride != nullptr ? ride->getPosition() : LevelObject::getPosition();
}

void Player::setUp()
{
	CallRecorder::Record("Player::setUp");
}

void Player::update(int dtMs)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Player::update", std::to_string(dtMs));
}

void Player::debugDraw()
{
	CallRecorder::Record("Player::debugDraw");
}

Player* Player::ofCharacter(const LevelObject* object)
{
	// Null is turned away first, because a player whose character is null would otherwise match
	// it.
	if (object == nullptr)
		return nullptr;
	// The current player is tested first and so wins if both hold the same character.
	if (currentPlayer != nullptr && currentPlayer->character == object)
		return currentPlayer;
	if (mainPlayer != nullptr && mainPlayer->character == object)
		return mainPlayer;
	return nullptr;
}

bool Player::canEnter(const LevelObject*) const
{
	return mayEnter;
}

void Player::spendMoney(int amount)
{
	money -= amount;
	if (CallRecorder::Listening())
		CallRecorder::Record("Player::spendMoney", std::to_string(amount));
}

void Player::clearTarget()
{
	target = nullptr;
	CallRecorder::Record("Player::clearTarget");
}

void Player::setNearbyServicePoint(ServicePoint* point)
{
	CallRecorder::Record("Player::setNearbyServicePoint", point != nullptr && point->getName() != nullptr ? point->getName() : "");
	// Setting the same point again must not switch it off and on.
	if (point == nearbyServicePoint)
		return;
	// The field changes before either setActive call, so code reached from them already finds the
	// new point.
	ServicePoint* previous = nearbyServicePoint;
	nearbyServicePoint = point;
	if (previous != nullptr)
		previous->setActive(false);
	if (point != nullptr)
		point->setActive(true);
}

// Pickups and paired triggers.
void Player::addMoney(int amount)
{
	money += amount;
	if (CallRecorder::Listening())
		CallRecorder::Record("Player::addMoney", std::to_string(amount));
}

void Player::addArmour(int amount)
{
	armour += amount;
	if (CallRecorder::Listening())
		CallRecorder::Record("Player::addArmour", std::to_string(amount));
}

void Player::addHealth(int amount)
{
	// Capped at maxHealth: with health 90 of 100, adding 20 gives 100. The record below shows the
	// 20 asked for, not the 10 gained.
	health = health + amount > maxHealth ? maxHealth : health + amount;
	if (CallRecorder::Listening())
		CallRecorder::Record("Player::addHealth", std::to_string(amount));
}

void Player::stop()
{
	CallRecorder::Record("Player::stop");
}

void Player::setTransferTarget(LevelObject* object)
{
	transferTarget = object;
	CallRecorder::Record("Player::setTransferTarget", object != nullptr && object->getName() != nullptr ? object->getName() : "");
}

void Player::switchToWeapon(int index)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Player::switchToWeapon", std::to_string(index));
}
