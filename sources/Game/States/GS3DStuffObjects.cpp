// The in-game state's object services: removal by type and by distance, collectibles and the
// vehicle the enter button targets.
#include <cmath>
#include <cstdint>
#include <vector>

#include "Game/AI/WantedLevelManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Spawning/SpawnManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/Collectible.h"
#include "Game/World/LevelObject.h"
#include "Game/World/ObjectTypes.h"
#include "lumora/os/Printer.h"

namespace gs3dstuffobjects
{
using lumora::core::vector3df;

// Object flags.
constexpr std::uint16_t kSegmentLight = 0x0010;
constexpr std::uint16_t kRemoveOnRespawn = 0x0080;
constexpr std::uint16_t kPickUpOffset = 0x0200;
constexpr std::uint16_t kKeepDriver = 0x0800;
constexpr std::uint16_t kRemoveRequest = 0x1000;
constexpr std::uint16_t kDespawnable = 0x0890;
// Object types.
constexpr int kCharacterType = 8;
constexpr int kCollectibleType = 24;

constexpr double kNearPlayer = 15000.0;
constexpr double kVehicleDespawn = 32397042.0;
constexpr double kOtherDespawn = 9000000.0;
constexpr float kEnterSpeedLimit = 30.0f;

double squaredDistance(const vector3df& a, const vector3df& b)
{
	const double dx = double(a.X) - b.X, dy = double(a.Y) - b.Y, dz = double(a.Z) - b.Z;
	return dx * dx + dy * dy + dz * dz;
}

bool within(const vector3df& a, const vector3df& b, double reach)
{
	return squaredDistance(a, b) < reach * reach;
}

bool isNamed(const LevelObject& object)
{
	return object.getName() != nullptr;
}

bool isPlayerVehicle(const Player* player, const LevelObject* object)
{
	return player != nullptr && player->holdsVehicle(object);
}

int typeOf(const GameObjectManager& manager, const LevelObject& object)
{
	return manager.getObjectType(object.getMetatype());
}

//! A character (type 8) is kept while it sits in a vehicle, and a police character during a chase
//! near the player; a dying one never.
bool characterKept(const LevelObject& object, const Player* player)
{
	const auto* character = dynamic_cast<const Character*>(&object);
	if (character == nullptr || character->isDyingOrDead())
		return false;
	if (character->isInVehicle())
		return true;
	return isPolice(&object) && WantedLevelManager::getInstance()->getLevel() >= 1 && character->isChasing() &&
		   player != nullptr && within(object.getPosition(), player->getPosition(), kNearPlayer);
}

//! A named driver the story placed (without the keep-driver flag) or one a script bound to its
//! vehicle keeps the vehicle.
bool driverKeeps(const LevelObject& driver)
{
	if (isNamed(driver) && (driver.getFlags() & kKeepDriver) == 0)
		return true;
	const auto* character = dynamic_cast<const Character*>(&driver);
	return character != nullptr && character->keepsVehicle();
}

//! The object another one stays near: the anchor a script gave a character that is not a plain
//! non-player character (a second player, a companion). A vehicle has none: the character that
//! claims it is usually the one driving it, and ambient traffic would never leave.
const LevelObject* companionOf(const LevelObject& object)
{
	const auto* character = dynamic_cast<const Character*>(&object);
	return character != nullptr ? character->anchorObject : nullptr;
}

//! Whether an object that may be despawned is kept for what it is to the player or the story.
bool keptByRole(const LevelObject& object, int type, const Player* player)
{
	if (type == kCharacterType)
		return characterKept(object, player);
	const auto* vehicle = dynamic_cast<const Vehicle*>(&object);
	if (vehicle != nullptr && vehicle->isFreeToDespawn())
		return false;
	const LevelObject* driver = vehicle != nullptr ? vehicle->getDriver() : nullptr;
	if (driver != nullptr && driverKeeps(*driver))
		return true;
	if (player != nullptr)
	{
		if (vehicle != nullptr && vehicle->isKeptNearPlayer())
		{
			const double d2 = std::trunc(squaredDistance(object.getPosition(), player->getPosition()));
			if (d2 >= 1.0 && d2 <= 99999999.0)
				return true;
		}
		if (isPolice(&object) && driver != nullptr && within(object.getPosition(), player->getPosition(), kNearPlayer))
			return true;
	}
	if (isPlayerVehicle(player, &object))
		return true;
	const LevelObject* companion = companionOf(object);
	return companion != nullptr && companion->isEnabled() &&
		   within(object.getPosition(), companion->getPosition(), kNearPlayer);
}

//! The distance test: removed on request, beyond the spawner's reach, or a projectile.
bool despawnedByDistance(const LevelObject& object, int type)
{
	if ((object.getFlags() & kRemoveRequest) != 0)
		return true;
	const SpawnManager& spawner = *SpawnManager::getInstance();
	const bool vehicle = object.isVehicle();
	const vector3df& centre = vehicle ? spawner.getVehicleSpawnCentre() : spawner.getSpawnCentre();
	if (squaredDistance(object.getPosition(), centre) >= (vehicle ? kVehicleDespawn : kOtherDespawn))
		return true;
	return type == 18 || type == 19 || type == 20;
}

//! The collectibles of a frame, kept between frames so that no frame allocates.
std::vector<LevelObject*>& collectibles()
{
	static std::vector<LevelObject*> list;
	return list;
}

// The on-foot layout's enter-vehicle button.
void showEnterButton(CHudManager* hud, bool shown)
{
	if (hud == nullptr)
		return;
	if (shown)
		hud->showEnterVehicleButton();
	else
		hud->hideEnterVehicleButton();
}

// The on-foot layout's cover button.
void showCoverButton(CHudManager* hud, bool shown)
{
	if (hud == nullptr)
		return;
	if (shown)
		hud->showCoverButton();
	else
		hud->hideCoverButton();
}
} // namespace gs3dstuffobjects

LevelObject* GS3DStuff::RemoveObject(LevelObject* object)
{
	GameObjectManager* manager = GameObjectManager::getInstance();
	if (manager == nullptr)
	{
		lumora::os::Printer::log("GS3DStuff::RemoveObject: no game-object manager", lumora::ELL_WARNING);
		return nullptr;
	}
	return manager->removeObject(object);
}

void GS3DStuff::RemoveObjectsOfGroup(int objectType)
{
	using namespace gs3dstuffobjects;
	GameObjectManager* manager = GameObjectManager::getInstance();
	if (manager == nullptr)
		return;
	const Player* player = Player::currentPlayer;
	LevelObject* object = manager->getFirstObject(GameObjectManager::kActive);
	while (object != nullptr)
	{
		const std::uint16_t flags = object->getFlags();
		const bool clearable = isNamed(*object) ? (flags & kKeepDriver) != 0
												: (flags & (kKeepDriver | kRemoveOnRespawn | kSegmentLight)) != 0;
		if (typeOf(*manager, *object) == objectType && !isPlayerVehicle(player, object) && clearable)
			object = RemoveObject(object);
		else
			object = manager->getNext(object);
	}
}

LevelObject* GS3DStuff::DespawnIfFar(LevelObject* object)
{
	using namespace gs3dstuffobjects;
	GameObjectManager* manager = GameObjectManager::getInstance();
	if (object == nullptr || manager == nullptr || (object->getFlags() & kDespawnable) == 0)
		return object;
	const int type = typeOf(*manager, *object);
	if (keptByRole(*object, type, Player::currentPlayer) || !despawnedByDistance(*object, type))
		return object;
	return RemoveObject(object);
}

void GS3DStuff::CollectNearbyCollectibles()
{
	using namespace gs3dstuffobjects;
	GameObjectManager* manager = GameObjectManager::getInstance();
	const Player* player = Player::currentPlayer;
	if (manager == nullptr || player == nullptr)
		return;
	// A pick-up may take objects out of the list: gather first.
	std::vector<LevelObject*>& found = collectibles();
	found.clear();
	for (LevelObject* object = manager->getFirstObject(GameObjectManager::kActive); object != nullptr;
		 object = object->next)
		if (typeOf(*manager, *object) == kCollectibleType && dynamic_cast<Collectible*>(object) != nullptr)
			found.push_back(object);
	const bool seated = player->sitsInVehicle();
	for (LevelObject* object : found)
	{
		const bool offset = (object->getFlags() & kPickUpOffset) != 0;
		const double reach = seated ? 300.0 : (offset ? 100.0 : 200.0);
		vector3df point = object->getPosition();
		if (offset)
			point.Z -= 75.0f;
		if (within(player->getPosition(), point, reach))
			static_cast<Collectible*>(object)->tryCollect();
	}
	found.clear();
}

int GS3DStuff::ChooseVehicleToEnter(const std::vector<LevelObject*>& vehicles)
{
	using namespace gs3dstuffobjects;
	CHudManager* hud = CHudManager::getInstance();
	Player* player = Player::currentPlayer;
	if (player == nullptr)
	{
		showCoverButton(hud, false);
		showEnterButton(hud, false);
		return 0;
	}
	const bool anyBlock = player->blocking[0] || player->blocking[1] || player->blocking[2];
	const bool enterBlocked = player->blocking[1] || player->blocking[2];
	showCoverButton(hud, player->controlMode != 4 && !anyBlock);

	const vector3df& at = player->getPosition();
	LevelObject* chosen = nullptr;
	double chosenDistance = 0.0;
	for (LevelObject* vehicle : vehicles)
	{
		auto* real = dynamic_cast<Vehicle*>(vehicle);
		if (real == nullptr)
			continue;
		const vector3df& p = vehicle->getPosition();
		const double range = real->entryRange;
		if (std::trunc(std::fabs(double(p.X) - at.X)) >= range || std::trunc(std::fabs(double(p.Y) - at.Y)) >= range ||
			std::trunc(std::fabs(double(p.Z) - at.Z)) >= range)
			continue;
		const double distance = squaredDistance(p, at);
		if (chosen != nullptr && distance >= chosenDistance)
			continue;
		if (!real->canBeEnteredBy(player->getCharacter()) || real->getSpeed() >= kEnterSpeedLimit)
			continue;
		chosen = vehicle;
		chosenDistance = distance;
	}
	const bool held = hud != nullptr && hud->isContextButtonPressed();
	if (chosen != nullptr && player->canEnter(chosen) && !enterBlocked && !held)
	{
		showEnterButton(hud, true);
		player->vehicleToEnter = chosen;
		return 1;
	}
	player->vehicleToEnter = nullptr;
	LevelObject* current = player->currentVehicle;
	showEnterButton(hud, current != nullptr && player->canEnter(current) && !enterBlocked &&
							 !ScriptManager::getInstance()->isInCinematic());
	return 0;
}
