// Any bytes as a level object file, read through both passes of the game-object manager from a
// data folder in a fresh temporary folder over a small metatype table of the record writer (a
// character template among them, so type 8 records find one); every object made must be in one
// list, and the lists are walked and removed from. Every non-player character made is hurt by the
// next one (its alert reaching the others), asked what the behaviours ask and killed with its loot.
// No pickup or paired trigger outlives the level. Every vehicle made (the table holds the four
// kinds' templates) is driven, geared, pinned and started on the road.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FuzzDataFolder.h"
#include "VehicleSeeds.h"

#include "Game/Zones/EnvZone.h"
#include "Game/AI/NPC.h"
#include "Game/Spawning/SpawnManager.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/World/Collectible.h"
#include "Game/World/PairedTrigger.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/SceneNodeManager.h"
#include "fixtures/CharacterRecordWriter.h"
#include "fixtures/LevelObjectWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	namespace low = level_object_writer;
	static FuzzDataFolder folder("objects.bin");
	static const std::string templates = [] {
		low::SHead crate;
		crate.Name = "Crate";
		low::SHead kiosk;
		kiosk.Type = 9;
		kiosk.Name = "Kiosk";
		kiosk.ListKind = 1;
		low::SHead pedestrian;
		pedestrian.Type = 8;
		pedestrian.Name = "PedM";
		pedestrian.Model = "./char_ped_m01.bdae";
		std::map<int, std::string> table = {
			{2, low::character(pedestrian, {})}, {210, low::prop(crate)}, {212, low::trigger(kiosk, {})}};
		// vehicles: the four kinds' templates and one of odd values, so placed vehicles find theirs
		table.merge(vehicle_seeds::templates(vehicle_seeds::sedanValues(), vehicle_seeds::oddValues()));
		return low::metatypeTable(table);
	}();
	static const bool written = folder.writeOther("metatypes.gmap", reinterpret_cast<const std::uint8_t*>(templates.data()),
											   templates.size());
	if (!written || size > (1u << 16) || !folder.write(data, size))
		return 0;

	// Zone records list themselves with the zone manager and must leave it when destroyed.
	EnvZoneManager zones;
	GameObjectManager* manager = GameObjectManager::createInstance();
	LevelObject::resetModelTables();
	// Names inside the data folder: the loaders open their files under the data root.
	manager->loadMetatypes("metatypes.gmap");
	manager->loadSpawnPoints("objects.bin");
	manager->loadLevelObjects("objects.bin");
	// Spawning: the pool and the groups' places, as the loader's next steps build them.
	SpawnManager::getInstance()->init();
	SpawnManager::getInstance()->prepare();
	NPC* previous = nullptr;
	for (int kind = 0; kind < GameObjectManager::kListCount; ++kind)
	{
		for (LevelObject* object = manager->getList(kind).GetFirst(); object != nullptr; object = object->next)
		{
			// vehicles: whatever their record held, driving, gears, mass and the road start stay sound
			if (auto* vehicle = dynamic_cast<Vehicle*>(object))
			{
				vehicle->setDriveStateForward(1.0f);
				vehicle->driveForward(16.0f);
				vehicle->setDriveStateReverse(1.0f);
				vehicle->driveReverse(16.0f);
				vehicle->computeEngineRpm(200);
				vehicle->updateGear(200);
				vehicle->makeImmovable();
				vehicle->restoreMass();
				vehicle->snapToRoad();
				lumora::core::vector3df corners[4];
				vehicle->getChassisCorners(corners, 50.0f);
				if (vehicle->getWheel(vehicle->wheelCount) != nullptr || !std::isfinite(vehicle->driveForce) ||
					!std::isfinite(vehicle->engineSpeed))
					__builtin_trap();
			}
			auto* npc = dynamic_cast<NPC*>(object);
			if (npc == nullptr)
				continue;
			if (npc->faction < 0 || npc->faction > 10 || npc->weaponIndex < -1 || npc->weaponIndex > 15)
				__builtin_trap();
			if (previous != nullptr)
				npc->applyDamage(5, 0, previous);
			npc->mayAttack();
			npc->isBurstReady();
			npc->canSeePlayer();
			npc->moneyPickupMetatype();
			npc->die(false, true);
			previous = npc;
		}
	}
	// A dead car found by name is made anew: the lists change under the search, so the names
	// are taken first.
	std::vector<std::string> names;
	for (int kind = 0; kind < GameObjectManager::kListCount; ++kind)
	{
		GameObjectList& list = manager->getList(kind);
		for (LevelObject* object = list.GetFirst(); object != nullptr; object = object->next)
		{
			if (object->ownerList != &list)
				__builtin_trap();
			if (object->getName() != nullptr)
				names.emplace_back(object->getName());
		}
	}
	for (const std::string& name : names)
		manager->findObjectByName(name.c_str(), true);
	for (int kind = 0; kind < GameObjectManager::kListCount; ++kind)
	{
		GameObjectList& list = manager->getList(kind);
		for (LevelObject* object = list.GetFirst(); object != nullptr;)
		{
			LevelObject* follower = object->next;
			object->setName(nullptr); // unnamed: removal destroys it
			if (manager->removeObject(object) != follower)
				__builtin_trap();
			object = follower;
		}
	}
	SpawnManager::getInstance()->reset();
	GameObjectManager::destroyInstance();
	if (!zones.getZones().empty())
		__builtin_trap();
	// Pickups and paired triggers leave their registries with the level.
	if (PairedTrigger::liveCount() != 0 || Collectible::familySize(Collectible::kHidden) != 0 ||
		Collectible::familySize(Collectible::kBadge) != 0)
		__builtin_trap();
	SceneNodeManager::getInstance()->clear();
	return 0;
}
