/*
 * Runs the rental, repair and shop points of a level: a distance test each frame decides when the
 * player has arrived, and the point's metatype decides what follows. A repair point follows the
 * player's vehicle itself and calls setActive as it crosses the radius, while the other kinds only
 * register as the player's nearby point. Either way a service opens through setActive(true), which
 * leads to offerService and from there to a pushed game state. Shared counters number the rentals
 * and shops, so initFromData must run once for each point and in a fixed order.
 */
#include "Game/World/ServicePoint.h"

#include <cstdint>

#include "Game/Achievements/Achievements.h"
#include "Game/Camera/CameraManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GSCarRental.h"
#include "Game/States/GSCarRepair.h"
#include "Game/States/GSWeaponShop.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectRecords.h"
#include "Game/World/ObjectTypes.h"
#include "StateMachine/StateMachine.h"

namespace servicepoint
{
// Rentals and shops are numbered in load order. The numbers restart when a level is loaded again
// (no point is alive between two levels), so a point keeps its number, and with it its visit bit,
// across reloads.
int gLivePoints = 0;
int gNextRental = 0;
int gNextShop = 0;

MiniMap* miniMap()
{
	return CHudManager::currentMiniMap();
}

//! The player's current vehicle when it is one, else null.
Vehicle* playerVehicle(const Player& player)
{
	LevelObject* object = player.getCurrentVehicle();
	return object != nullptr && isVehicle(object) ? static_cast<Vehicle*>(object) : nullptr;
}

lumora::core::vector3df playerPosition(const Player& player)
{
	const LevelObject* character = player.getCharacter();
	return character != nullptr ? character->getPosition() : player.getPosition();
}
} // namespace servicepoint

ServicePoint::ServicePoint()
{
	// True only for the first point made while none is alive, so both counters start at 0 again.
	if (servicepoint::gLivePoints++ == 0)
	{
		servicepoint::gNextRental = 0;
		servicepoint::gNextShop = 0;
	}
}

ServicePoint::~ServicePoint()
{
	--servicepoint::gLivePoints;
	// The player holds a plain pointer to its nearby point, which would dangle once this one is
	// gone.
	if (Player::currentPlayer != nullptr && Player::currentPlayer->getNearbyServicePoint() == this)
		Player::currentPlayer->forgetNearbyServicePoint();
	if (MiniMap* map = servicepoint::miniMap())
		map->removeBlip(this);
}

void ServicePoint::initFromData(SLevelObjectRecord& record, const STriggerRecord& trigger)
{
	ProximityObject::initFromData(record, trigger);
	// Set after the base call so that this value is the one that stays.
	radius = trigger.values[4];
	if (MiniMap* map = servicepoint::miniMap())
		map->addBlip(this);
	const int kind = getMetatype();
	if (kind == kRentalMetatype)
		serviceIndex = servicepoint::gNextRental++;
	else if (kind == kShopMetatype)
		serviceIndex = servicepoint::gNextShop++;
}

void ServicePoint::updateFrame(int frameMs)
{
	ProximityObject::updateFrame(frameMs);
	Player* player = Player::currentPlayer;
	if ((flags & kFlagShown) == 0 || player == nullptr)
		return;
	// Squared distances are compared, which spares the root; 64 bits are needed because a radius
	// of 50000 already gives 2500000000.
	const std::int64_t r2 = static_cast<std::int64_t>(radius) * radius;
	if (getMetatype() == kRepairMetatype)
	{
		const Vehicle* vehicle = servicepoint::playerVehicle(*player);
		if (!player->sitsInVehicle() || vehicle == nullptr)
			return;
		// Acts only on a crossing, so a vehicle that stays inside gets one offer. With radius 10,
		// r2 is 100: a distance of 9 (81) activates the point and a distance of 10 (100)
		// deactivates it.
		const auto d2 = static_cast<std::int64_t>((vehicle->getPosition() - placedPosition).getLengthSQ());
		if (d2 < r2 && active == 0)
			setActive(true);
		else if (d2 >= r2 && active != 0)
			setActive(false);
		return;
	}
	if (player->getNearbyServicePoint() == this)
		return;
	const float d2 = (servicepoint::playerPosition(*player) - placedPosition).getLengthSQ();
	if (d2 < static_cast<float>(r2))
		player->setNearbyServicePoint(this);
}

void ServicePoint::setActive(bool value)
{
	if ((flags & kFlagShown) == 0)
		return;
	active = value ? 1 : 0;
	if (value)
		offerService();
}

void ServicePoint::offerService()
{
	switch (getMetatype())
	{
	case kRentalMetatype:
		StateMachine::GetInstance().PushState(new GSCarRental());
		Achievements::markRentalPointUsed(serviceIndex);
		break;
	case kRepairMetatype:
		offerRepair();
		break;
	case kShopMetatype:
		StateMachine::GetInstance().PushState(new GSWeaponShop());
		Achievements::markRepairPointUsed(serviceIndex);
		break;
	default:
		break;
	}
}

void ServicePoint::offerRepair()
{
	Player* player = Player::currentPlayer;
	Vehicle* vehicle = player != nullptr ? servicepoint::playerVehicle(*player) : nullptr;
	if (vehicle == nullptr)
		return;
	const int maxHealth = vehicle->getMaxHealth();
	const int health = vehicle->getHealth();
	// Checked first: a vehicle without health (0 of 0) is not "already repaired".
	if (maxHealth < 1)
		return;
	if (health == maxHealth)
	{
		ScriptManager::getInstance()->playMissionSound(nullptr, kMessageRepaired);
		return;
	}
	// The full repair price scaled by the missing share of health, rounded down: price 500 with
	// 150 of 200 health left gives 500 * 50 / 200 = 125. The product is formed in 64 bits so that
	// it can't overflow before the division.
	const auto price = static_cast<int>(static_cast<std::int64_t>(vehicle->getRepairPrice()) * (maxHealth - health) /
		maxHealth);
	if (!player->isMoneyUnlimited() && player->getMoney() < price)
	{
		ScriptManager::getInstance()->playMissionSound(nullptr, kMessageNoMoney);
		return;
	}
	MenuManager::getInstance().setServicePrice(price);
	vehicle->restore(false);
	StateMachine::GetInstance().PushState(new GSCarRepair());
}

void ServicePoint::show()
{
	CameraManager* cameras = CameraManager::getInstance();
	// Without a camera manager the distance counts as 0, so the point is spawned at once.
	const float d2 = cameras != nullptr ? (placedPosition - cameras->getPosition()).getLengthSQ() : 0.0f;
	if (d2 > kNearSquared)
	{
		flags |= kFlagEnabled;
		if (GameObjectManager* manager = GameObjectManager::getInstance())
			manager->addObject(this, GameObjectManager::kAlwaysUpdated);
	}
	else
		spawn();
	if (MiniMap* map = servicepoint::miniMap())
		map->addBlip(this);
}

void ServicePoint::hide()
{
	if (MiniMap* map = servicepoint::miniMap())
		map->removeBlip(this);
	despawn();
}
