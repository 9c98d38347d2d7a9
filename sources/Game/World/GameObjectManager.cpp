/*
 * Owns the level's objects in three lists (active, inactive and always updated) and builds them
 * from binary records. A record comes from a level file or from the metatype table, a set of
 * templates held in memory; both ways meet in build, which picks the class by the record's type
 * code. Building and listing are separate steps: build answers an unlisted object, and the loaders
 * and spawn methods then add it to a list. The metatypes must be loaded before anything is made
 * from them, which createInstance sees to. removeObject decides whether an object is despawned,
 * handed to the spawn manager or destroyed.
 */
#include "Game/World/GameObjectManager.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "Game/Camera/CameraObject.h"
#include "Game/Camera/CameraObjectRecord.h"
#include "Game/Characters/Character.h"
#include "Game/World/CoverObject.h"
#include "Game/Zones/EnvZone.h"
#include "Game/Zones/EnvZoneRecord.h"
#include "Game/Weapon/Lock.h"
#include "Game/World/Metro/Metro.h"
#include "Game/AI/NPC.h"
#include "Game/Player/Player.h"
#include "Game/Spawning/SpawnManager.h"
#include "Game/Weapon/Grenade.h"
#include "Game/Weapon/Molotov.h"
#include "Game/Weapon/ProjectileRecord.h"
#include "Game/Weapon/Rocket.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Vehicles/VehicleFactory.h" // vehicles
#include "Game/World/ObjectRecordReader.h"
#include "Game/World/ObjectRecords.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/Collectible.h"
#include "Game/World/CollectibleRecord.h"
#include "Game/World/PairedTrigger.h"
#include "Game/World/Path.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PlacedObject.h"
#include "Game/World/ProximityObject.h"
#include "Game/World/ServicePoint.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponRecord.h"
#include "IO/DataStream/FileBufferStream.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"

GameObjectManager* GameObjectManager::instance = nullptr;
GameObjectManager::DestroyHook GameObjectManager::destroyHook = nullptr;
int GameObjectManager::levelObjectTotal = 0;
GameObjectManager::FRandom GameObjectManager::random = GameObjectManager::defaultRandom;

namespace
{
constexpr int kObjectFileReadMode = 1;
constexpr const char* kManagerLogName = "GameObjectManager";

// Puts the value together byte by byte, so neither the buffer's alignment nor the host's byte
// order matters: 2C 01 00 00 gives 300. The unsigned casts keep the shift by 24 from overflowing
// an int.
std::int32_t readLittle32(const unsigned char* bytes)
{
	return static_cast<std::int32_t>(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
									 std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24);
}

//! Codes of the table whose classes are not built yet: their records are skipped.
bool isLaterType(int type)
{
	switch (type)
	{
	case EOT_SPAWN_POINT:
	case EOT_SPAWN_GROUP:
		return true;
	default:
		return false;
	}
}

//! The list a listed kind goes to: 1 and 0 themselves, anything else list 2.
int listForKind(int kind)
{
	return kind == GameObjectManager::kActive || kind == GameObjectManager::kAlwaysUpdated ? kind
																						   : GameObjectManager::kInactive;
}

//! One entry of an entry file: where its bytes lie.
struct SEntry
{
	const unsigned char* bytes;
	int size;
};

//! Walks the entries of a file held in memory: count, then {size, bytes} each, every count and
//! size checked against the bytes left. A refused entry gives a log line; a negative size ends
//! the walk, since the entries after it cannot be found.
class CEntryWalker
{
public:
	CEntryWalker(const unsigned char* inBytes, int inLength, const char* inFile)
		: bytes(inBytes), length(inLength), file(inFile)
	{
	}

	//! Reads the count; false (with a log line) when the file has none or it cannot fit.
	bool start()
	{
		if (length < 4)
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: %d bytes, too short for an entry count", file, length);
			return false;
		}
		count = readLittle32(bytes);
		position = 4;
		// An entry takes at least the 4 bytes of its size field, which bounds the count: 20 bytes
		// leave room for (20 - 4) / 4 = 4 entries. Dividing the length, instead of multiplying the
		// count, cannot overflow.
		if (count < 0 || count > (length - 4) / 4)
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: entry count %d does not fit in %d bytes; nothing read", file,
									  count, length);
			count = 0;
			return false;
		}
		return true;
	}

	int getCount() const { return count; }

	//! The next entry; false when the walk is over. A refused entry answers true with size -1.
	bool next(SEntry& entry, int& index)
	{
		if (done || current >= count)
			return false;
		index = current++;
		entry = {nullptr, -1};
		if (length - position < 4)
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: entry %d: past the file's end, record refused", file, index);
			done = true;
			return true;
		}
		const std::int32_t size = readLittle32(bytes + position);
		position += 4;
		if (size < 0)
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: entry %d: negative size %d, record refused; the entries after it are lost",
									  file, index, size);
			done = true;
			return true;
		}
		// Compared with the bytes left, because adding a huge size to the position could overflow.
		// A size of 0 passes and gives an empty entry.
		if (size > length - position)
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: entry %d: size %d passes the file's end, record refused", file,
									  index, size);
			done = true;
			return true;
		}
		entry = {bytes + position, size};
		position += size;
		return true;
	}

private:
	const unsigned char* bytes;
	int length;
	const char* file;
	int count = 0;
	int current = 0;
	int position = 0;
	bool done = false;
};

} // namespace

int GameObjectManager::defaultRandom()
{
	return std::rand();
}

GameObjectManager::GameObjectManager()
{
	typeCounts = new int[kCategoryCount]();
}

GameObjectManager* GameObjectManager::createInstance()
{
	if (instance != nullptr)
		return instance;
	// A failed load of the metatypes does not undo the instance: the manager then runs with an
	// empty table, and createFromMetatype answers null.
	instance = new GameObjectManager();
	// Pickups: numbering and family registries start again with each level.
	Collectible::resetLevelState();
	instance->loadMetatypes(kMetatypeFile);
	return instance;
}

// Destroying the objects before the delete keeps the metatypes and type counters usable meanwhile,
// since the destructor releases those first.
void GameObjectManager::destroyInstance()
{
	if (instance == nullptr)
		return;
	// The objects go while the manager still answers, so their destructors may reach it.
	instance->activeList.DestroyAll();
	instance->inactiveList.DestroyAll();
	instance->alwaysList.DestroyAll();
	GameObjectManager* manager = instance;
	delete manager;
	instance = nullptr;
}

GameObjectManager::~GameObjectManager()
{
	freeMetatypes();
	delete[] typeCounts;
	typeCounts = nullptr;
	alwaysList.DestroyAll();
	inactiveList.DestroyAll();
	activeList.DestroyAll();
	if (instance == this)
		instance = nullptr;
}

// Leaves the table empty but valid, so a second call frees nothing and the getters answer none. A
// refused entry has a null blob, which delete[] accepts.
void GameObjectManager::freeMetatypes()
{
	for (int i = 0; i < metatypeCount; ++i)
		delete[] metatypeBlobs[i];
	delete[] metatypeBlobs;
	delete[] metatypeSizes;
	metatypeBlobs = nullptr;
	metatypeSizes = nullptr;
	metatypeCount = 0;
}

LevelObject* GameObjectManager::unlinkObject(LevelObject* object)
{
	if (object == nullptr || object->ownerList == nullptr)
		return nullptr;
	return object->ownerList->Remove(object);
}

// The hook and the counter come first because both need the object alive. Answers the object that
// followed it, so a walk can go on from there, or null if it was in no list.
LevelObject* GameObjectManager::destroyObject(LevelObject* object)
{
	if (object == nullptr)
		return nullptr;
	if (destroyHook != nullptr)
		destroyHook(object);
	decrementTypeCount(object->getCountedCategory());
	if (object->ownerList == nullptr)
	{
		delete object;
		return nullptr;
	}
	return object->ownerList->RemoveAndDestroy(object);
}

// A kind outside the three ends in the always-updated list here, but in the inactive list in
// getFirstObject. addObject, the loaders and the spawn methods map the kind through listForKind
// first.
GameObjectList& GameObjectManager::getList(int kind)
{
	if (kind == kActive)
		return activeList;
	if (kind == kInactive)
		return inactiveList;
	return alwaysList;
}

LevelObject* GameObjectManager::getFirstObject(int kind)
{
	if (kind == kActive)
		return activeList.GetFirst();
	if (kind == kAlwaysUpdated)
		return alwaysList.GetFirst();
	return inactiveList.GetFirst();
}

LevelObject* GameObjectManager::getNext(const LevelObject* object)
{
	return object != nullptr && object->ownerList != nullptr ? object->next : nullptr;
}

void GameObjectManager::addObject(LevelObject* object, int kind)
{
	if (object != nullptr)
		getList(listForKind(kind)).Add(object);
}

int GameObjectManager::countObjects(int kind)
{
	int count = 0;
	for (LevelObject* object = getList(kind).GetFirst(); object != nullptr; object = object->next)
		++count;
	return count;
}

// A category outside the table is ignored here and in decrementTypeCount, so callers may pass an
// object's category without checking it.
void GameObjectManager::incrementTypeCount(int category)
{
	if (category >= 0 && category < kCategoryCount)
		++typeCounts[category];
}

void GameObjectManager::decrementTypeCount(int category)
{
	if (category >= 0 && category < kCategoryCount)
		--typeCounts[category];
}

int GameObjectManager::getTypeCount(int category) const
{
	return category >= 0 && category < kCategoryCount ? typeCounts[category] : 0;
}

LevelObject* GameObjectManager::createObject(ObjectRecordReader& reader)
{
	return build(reader, LevelObject::kNone8);
}

// Turns one record into an initialised object that the caller owns and has to list. Null stands
// for a broken record or a placeholder, but also for a spawn record, which goes to the spawn
// manager, so it is not always an error.
LevelObject* GameObjectManager::build(ObjectRecordReader& reader, int metatype)
{
	std::int32_t type = 0;
	// The code is only peeked at, so the reads below still start at the beginning of the record.
	if (!reader.peekInt32(type))
	{
		reader.fail("no type code");
		return nullptr;
	}
	if (type == -1)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: entry %d: a placeholder makes no object", reader.getFile(),
								  reader.getEntry());
		return nullptr;
	}
	// Spawning: points and groups are the spawn manager's, never an object of a list.
	if (type == EOT_SPAWN_POINT || type == EOT_SPAWN_GROUP)
	{
		SpawnManager::getInstance()->readSpawnRecord(reader);
		return nullptr;
	}
	if (isLaterType(type))
	{
		reportSkipped(reader.getFile(), type);
		return nullptr;
	}
	SLevelObjectRecord head;
	if (!head.read(reader))
		return nullptr;
	// The metatype is known before the initialisation, so the category table is filled under it.
	const auto made = [metatype](LevelObject* object) {
		if (metatype != LevelObject::kNone8)
			object->setMetatype(metatype);
		return object;
	};
	LevelObject* object = nullptr;
	// Where a case reads a separate tail record, it does so before allocating the object, so a
	// failed read can simply return. The NPC, the player and the camera can still fail after
	// allocation and therefore delete the object themselves.
	switch (type)
	{
	case EOT_PROXIMITY:
	case EOT_SERVICE_POINT: {
		STriggerRecord tail;
		if (!tail.read(reader))
			return nullptr;
		if (type == EOT_PROXIMITY)
		{
			auto* proximity = static_cast<ProximityObject*>(made(new ProximityObject()));
			proximity->initFromData(head, tail);
			object = proximity;
		}
		else
		{
			auto* point = static_cast<ServicePoint*>(made(new ServicePoint()));
			point->initFromData(head, tail);
			object = point;
		}
		break;
	}
	case EOT_PLACED: {
		SPlacedRecord tail;
		if (!tail.read(reader))
			return nullptr;
		auto* placed = static_cast<PlacedObject*>(made(new PlacedObject()));
		placed->initFromRecord(head, tail);
		object = placed;
		break;
	}
	case EOT_PATH: {
		SPathRecord tail;
		if (!tail.read(reader))
			return nullptr;
		auto* path = static_cast<Path*>(made(new Path()));
		path->initFromRecord(head, tail);
		// Paths are named freely, after no template: the metro finds them by this category.
		if (path->getCategory() == LevelObject::kNone8)
			path->setCategory(EOT_PATH);
		object = path;
		break;
	}
	case EOT_NPC: {
		auto* npc = static_cast<NPC*>(made(new NPC()));
		if (!npc->readRecord(reader))
		{
			delete npc;
			return nullptr;
		}
		npc->initFromData(head);
		object = npc;
		break;
	}
	case EOT_PLAYER: { // the player (type 11)
		auto* player = static_cast<Player*>(made(new Player()));
		if (!player->readRecord(reader))
		{
			delete player;
			return nullptr;
		}
		player->initFromData(head);
		object = player;
		break;
	}
	case EOT_METRO: {
		auto* train = static_cast<Metro*>(made(new Metro()));
		train->initFromRecord(head);
		object = train;
		break;
	}
	// weapons: the gun a character holds
	case EOT_WEAPON: {
		SWeaponRecord tail;
		if (!tail.read(reader))
			return nullptr;
		auto* gun = static_cast<Weapon*>(made(new Weapon()));
		gun->initFromRecord(head, tail);
		object = gun;
		break;
	}
	case EOT_COVER: {
		auto* cover = static_cast<CoverObject*>(made(new CoverObject()));
		cover->initFromRecord(head);
		object = cover;
		break;
	}
	case EOT_ENV_ZONE: {
		SEnvZoneRecord tail;
		if (!tail.read(reader))
			return nullptr;
		auto* zone = static_cast<EnvZone*>(made(new EnvZone()));
		zone->initFromRecord(head, tail);
		object = zone;
		break;
	}
	// Pickups and paired triggers.
	case EOT_COLLECTIBLE: {
		SCollectibleRecord tail;
		if (!tail.read(reader))
			return nullptr;
		auto* pickup = static_cast<Collectible*>(made(new Collectible()));
		pickup->initFromRecord(head, tail, reader.getFile());
		object = pickup;
		break;
	}
	case EOT_PAIRED_TRIGGER: {
		STriggerRecord tail;
		if (!tail.read(reader))
			return nullptr;
		auto* trigger = static_cast<PairedTrigger*>(made(new PairedTrigger()));
		trigger->initFromData(head, tail, reader.getFile());
		object = trigger;
		break;
	}
	// cameras: a placed camera the scripts switch to
	case EOT_CAMERA: {
		SCameraObjectRecord tail;
		if (!tail.read(reader))
			return nullptr;
		auto* camera = static_cast<CameraObject*>(made(new CameraObject()));
		if (!camera->initFromData(head, tail))
		{
			delete camera;
			return nullptr;
		}
		object = camera;
		break;
	}
	// projectiles: what the launcher and the thrown weapons release
	case EOT_ROCKET:
	case EOT_GRENADE:
	case EOT_MOLOTOV: {
		SProjectileRecord tail;
		if (!tail.read(reader))
			return nullptr;
		Projectile* projectile = nullptr;
		if (type == EOT_ROCKET)
			projectile = new Rocket();
		else if (type == EOT_GRENADE)
			projectile = new Grenade();
		else
			projectile = new Molotov();
		made(projectile);
		projectile->initFromRecord(head, tail);
		object = projectile;
		break;
	}
	// vehicles: the record, the kind and its initialisation
	case EOT_CAR:
	case EOT_MOTO:
	case EOT_BOAT:
	case EOT_HELICOPTER:
		object = buildVehicle(type, head, reader, metatype);
		if (object == nullptr)
			return nullptr;
		break;
	default: // plain props and codes outside the table
		object = made(new LevelObject());
		object->initFromRecord(head);
		break;
	}
	// This first update runs before the caller has put the object into a list.
	object->update();
	return object;
}

void GameObjectManager::reportSkipped(const char* file, int type)
{
	// The newline keeps file name and type apart in the key, so a pair is logged once however many
	// such records turn up.
	const std::string key = std::string(file != nullptr ? file : "") + '\n' + std::to_string(type);
	if (!skippedReported.insert(key).second)
		return;
	lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: records of type %d (%s) are skipped: their class is not built yet",
							  file, type, getObjectTypeName(type));
}

const unsigned char* GameObjectManager::getMetatypeBlob(int index) const
{
	return index >= 0 && index < metatypeCount ? metatypeBlobs[index] : nullptr;
}

int GameObjectManager::getMetatypeSize(int index) const
{
	return index >= 0 && index < metatypeCount ? metatypeSizes[index] : 0;
}

// A template's first four bytes are its type code. A refused or too short entry reads as -1, like
// a placeholder written in the file, so callers need one test for both.
int GameObjectManager::getMetatypeType(int index) const
{
	if (index < 0 || index >= metatypeCount || metatypeSizes[index] < 4)
		return -1;
	return readLittle32(metatypeBlobs[index]);
}

LevelObject* GameObjectManager::createFromMetatype(int index)
{
	if (index < 0 || index >= metatypeCount)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "metatype %d is outside the table of %d; no object", index,
								  metatypeCount);
		return nullptr;
	}
	// This also catches slots left empty by a refused entry, so the reader below is not given a
	// null blob.
	if (getMetatypeType(index) == -1)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "metatype %d is a placeholder; no object", index);
		return nullptr;
	}
	ObjectRecordReader reader(metatypeBlobs[index], metatypeSizes[index], kMetatypeFile, index);
	LevelObject* object = build(reader, index);
	if (object != nullptr)
		object->setMetatype(index);
	return object;
}

LevelObject* GameObjectManager::spawnFromMetatype(int index)
{
	LevelObject* object = createFromMetatype(index);
	if (object == nullptr)
		return nullptr;
	getList(listForKind(object->getListKind())).Add(object);
	// The copy does not keep the template's name. removeObject therefore treats it as unnamed and
	// destroys it or hands it to the spawn manager, where a named object would only be despawned.
	object->setName(nullptr);
	return object;
}

// Index picks the driver's metatype; -1 draws one from the vehicle's own template list. With an
// explicit index, an object that is no Vehicle gets a driver too, but one that is only placed
// there, not bound to it.
LevelObject* GameObjectManager::spawnDriver(LevelObject* vehicle, int index)
{
	if (vehicle == nullptr)
		return nullptr;
	auto* ride = dynamic_cast<Vehicle*>(vehicle);
	if (index == -1)
	{
		if (ride == nullptr || ride->templateList.empty())
		{
			const int metatype = vehicle->getMetatypeByte();
			if (driverlessReported.insert(metatype).second)
				lumora::os::Printer::logf(lumora::ELL_WARNING, "vehicle metatype %d names no driver metatypes; no driver",
										  metatype);
			return nullptr;
		}
		// Going through unsigned keeps the index in range even if the random source answers a
		// negative number. A draw of 7 with 3 templates picks entry 1.
		const auto draw = static_cast<std::size_t>(static_cast<unsigned>(random()));
		index = ride->templateList[draw % ride->templateList.size()];
	}
	LevelObject* driver = spawnFromMetatype(index);
	if (driver == nullptr)
		return nullptr;
	if (ride != nullptr)
		ride->setDriver(driver);
	// Placed before enable, so that the driver is already at the vehicle when it is switched on,
	// and again afterwards, so that the vehicle's position is the one that stands.
	driver->setPosition(vehicle->getPosition());
	driver->enable();
	driver->setPosition(vehicle->getPosition());
	if (auto* character = dynamic_cast<Character*>(driver); character != nullptr && ride != nullptr)
	{
		character->bindVehicleAnimations();
		character->assignVehicle(ride);
		character->flags |= Character::kDriverFlag;
	}
	incrementTypeCount(driver->getCountedCategory());
	return driver;
}

// Looks r up in rows ordered by their last value, each covering what lies after the row before it,
// so the steps are the weights. Group 0, band 50 and r 35 pass {29, 165} and stop at {39, 233}, a
// chance of 10 in 100. The rows must stay ascending, and an r above 99 gets the last one.
int GameObjectManager::pickPedestrianMetatype(int group, int band, int r)
{
	struct SRow
	{
		int lastR;
		int metatype;
	};
	static constexpr SRow kGroup0Low[] = {{29, 165}, {39, 233}, {49, 234}, {59, 235}, {69, 236}, {99, 252}};
	static constexpr SRow kGroup0High[] = {{14, 104}, {32, 105}, {43, 101}, {54, 102},
										   {65, 103}, {76, 109}, {87, 110}, {99, 111}};
	static constexpr SRow kOtherHigh[] = {{34, 107}, {69, 108}, {84, 152}, {99, 153}};
	// A drawn band lies in 0..99, so 71 of 100 values count as low. Outside group 0 a low band has
	// a single metatype and r plays no part.
	const bool low = band <= 70;
	if (group != 0 && low)
		return 166;
	const SRow* rows = group == 0 ? (low ? kGroup0Low : kGroup0High) : kOtherHigh;
	// These counts repeat the lengths of the tables above and have to change with them.
	const int count = group == 0 ? (low ? 6 : 8) : 4;
	for (int i = 0; i < count; ++i)
		if (r <= rows[i].lastR)
			return rows[i].metatype;
	return rows[count - 1].metatype;
}

// For index, group and band, -1 means that the value is drawn. An explicit index skips the draws,
// and group and band are then ignored.
LevelObject* GameObjectManager::spawnRandomPedestrian(int index, int group, int band)
{
	if (index == -1)
	{
		if (group == -1)
			group = random() % 2;
		if (band == -1)
			band = random() % 100;
		const int r = random() % 100;
		index = pickPedestrianMetatype(group, band, r);
	}
	return spawnFromMetatype(index);
}

LevelObject* GameObjectManager::spawnPedestrianAt(int index, int group, const lumora::core::vector3df& position,
												  int navGroup, int navTriangle)
{
	LevelObject* object = spawnRandomPedestrian(index, group, -1);
	if (object == nullptr)
		return nullptr;
	object->enable();
	object->setPosition(position);
	if (PhysicAttributes* physics = object->getPhysicAttributes())
	{
		// The point is read back from the object instead of taken from the argument, so the
		// triangle is set for the place the object really has.
		const lumora::core::vector3df at = object->getPosition();
		const float point[3] = {at.X, at.Y, at.Z};
		physics->setNavTriangle(static_cast<std::int16_t>(navGroup), static_cast<std::uint16_t>(navTriangle), point);
	}
	object->setPosition(position);
	incrementTypeCount(object->getCountedCategory());
	return object;
}

// Asks the name index first and walks the lists only when several objects share the name. With
// recreate, a dead car is replaced by a new one of the same metatype and name; anything else, a
// living car included, is answered as it is.
LevelObject* GameObjectManager::findObjectByName(const char* name, bool recreate)
{
	if (name == nullptr)
		return nullptr;
	LevelObject* found = nullptr;
	const int holders = names.find(name, found);
	if (holders == 1 && !static_cast<CIndexedObjectList*>(found->ownerList)->holds(found))
		found = nullptr; // on its way out of a list that is being emptied
	if (holders > 1)
	{
		// Several objects of that name: the first in the lists' order answers.
		const GameObjectNameIs matches(name);
		for (GameObjectList* list : {&activeList, &inactiveList, &alwaysList})
		{
			for (LevelObject* object = list->GetFirst(); object != nullptr && found == nullptr; object = object->next)
				if (matches(object))
					found = object;
			if (found != nullptr)
				break;
		}
	}
	if (found == nullptr || !recreate)
		return found;
	if (LevelObject::categoryOf(found->getMetatypeByte()) != EOT_CAR || !found->isDead())
		return found;
	const int metatype = found->getMetatypeByte();
	const std::string kept = name; // the name may be the dead car's own
	// The old car goes before the new one is made. If its template then yields no object, the
	// answer is null and the old car is still gone.
	destroyObject(found);
	LevelObject* fresh = createFromMetatype(metatype);
	if (fresh == nullptr)
		return nullptr;
	fresh->setName(kept.c_str());
	// The new car joins the active list whatever its own list kind, unlike in spawnFromMetatype.
	activeList.Add(fresh);
	return fresh;
}

// Finds the template whose name is the longest prefix of the given one, ignoring case. With
// templates Car and CarRed, carred_02 gives CarRed, 6 characters against 3. On equal lengths the
// lower index wins; -1 means no match.
int GameObjectManager::findMetatypeByName(const char* name) const
{
	if (name == nullptr)
		return -1;
	int best = -1;
	std::int32_t bestLength = 0;
	for (int i = 0; i < metatypeCount; ++i)
	{
		const int size = metatypeSizes[i];
		if (size < 8)
			continue;
		const unsigned char* blob = metatypeBlobs[i];
		if (readLittle32(blob) == -1)
			continue;
		// A blob holds the type code and the name's length, 4 bytes each, then the characters. As
		// bestLength starts at 0, the test below also drops empty and negative lengths, and its
		// second half keeps the comparison inside the blob.
		const std::int32_t length = readLittle32(blob + 4);
		if (length <= bestLength || length > size - 8)
			continue;
		if (strncasecmp(name, reinterpret_cast<const char*>(blob + 8), static_cast<std::size_t>(length)) == 0)
		{
			best = i;
			bestLength = length;
		}
	}
	return best;
}

LevelObject* GameObjectManager::removeObject(LevelObject* object)
{
	if (object == nullptr)
		return nullptr;
	// The lock must let go first, because the object may be deleted below.
	if (Lock* lock = Lock::getInstance(); lock != nullptr && lock->getTarget() == object)
		lock->clearTarget();
	if (object->getName() != nullptr)
	{
		// A named object is despawned and not destroyed here. Its follower is read beforehand, so
		// the answer does not depend on what despawn does to the links.
		LevelObject* follower = object->next;
		object->despawn();
		return follower;
	}
	object->disable();
	const int category = LevelObject::categoryOf(object->getMetatypeByte());
	if ((object->getFlags() & LevelObject::kFlagFromSpawner) != 0 &&
		(category == EOT_NPC || isVehicleCategory(category)))
	{
		if (SpawnManager* spawner = SpawnManager::getInstance())
		{
			// Unlinking comes first, so the spawn manager receives an object that is in no list,
			// and the follower is known before the object is handed over. Without a spawn manager
			// the object is destroyed like the others.
			LevelObject* follower = unlinkObject(object);
			spawner->onObjectRemoved(object);
			return follower;
		}
	}
	return destroyObject(object);
}

// Replaces the whole table. The old one is freed even if the new file cannot be read, and the
// bytes are copied because the file's buffer lasts only as long as this call.
bool GameObjectManager::loadMetatypes(const char* fileName)
{
	freeMetatypes();
	FileBufferStream file(fileName, kObjectFileReadMode);
	const int length = file.GetLength();
	if (length <= 0)
	{
		if (!lumora::io::CMissingDataFile::report(fileName, "metatypes", "no object can be made from a template"))
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: empty; no metatype", fileName);
		return false;
	}
	CEntryWalker walker(file.GetBuffer(), length, fileName);
	if (!walker.start())
		return false;
	int count = walker.getCount();
	if (count > kMetatypeCount)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: %d entries, the table holds %d; the rest are ignored", fileName,
								  count, kMetatypeCount);
		count = kMetatypeCount;
	}
	metatypeCount = count;
	metatypeBlobs = new unsigned char*[static_cast<std::size_t>(count)]();
	metatypeSizes = new int[static_cast<std::size_t>(count)]();
	SEntry entry{};
	int index = 0;
	// The slot number comes from the walker, so a refused entry leaves its slot empty and the
	// later templates keep their numbers, which other data refers to by index.
	while (walker.next(entry, index) && index < count)
	{
		if (entry.size < 0)
			continue; // refused: stays a placeholder
		metatypeBlobs[index] = new unsigned char[static_cast<std::size_t>(entry.size > 0 ? entry.size : 1)];
		if (entry.size > 0)
			std::memcpy(metatypeBlobs[index], entry.bytes, static_cast<std::size_t>(entry.size));
		metatypeSizes[index] = entry.size;
	}
	return true;
}

// Reads a file in one of two passes: the spawn pass takes only spawn points and groups, the other
// pass only the remaining records, so running both over one file handles no record twice. True
// means that the entries could be walked, not that each gave an object.
bool GameObjectManager::loadFile(const char* fileName, bool spawnPass)
{
	FileBufferStream file(fileName, kObjectFileReadMode);
	const int length = file.GetLength();
	if (length <= 0)
	{
		if (!lumora::io::CMissingDataFile::report(fileName, "level objects", "the layer has no objects"))
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: empty; no object", fileName);
		return false;
	}
	CEntryWalker walker(file.GetBuffer(), length, fileName);
	if (!walker.start())
		return false;
	// This adds entries, not objects: spawn records, placeholders and refused entries count too.
	// Leaving out the spawn pass avoids counting a file twice.
	if (!spawnPass)
		levelObjectTotal += walker.getCount();
	SEntry entry{};
	int index = 0;
	while (walker.next(entry, index))
	{
		if (entry.size < 0)
			continue;
		ObjectRecordReader reader(entry.bytes, entry.size, fileName, index);
		std::int32_t type = 0;
		if (!reader.peekInt32(type))
		{
			reader.fail("no type code");
			continue;
		}
		const bool spawnRecord = type == EOT_SPAWN_POINT || type == EOT_SPAWN_GROUP;
		if (spawnRecord != spawnPass)
			continue;
		LevelObject* object = createObject(reader);
		if (object == nullptr)
			continue;
		// An object that starts neither enabled nor shown goes to the inactive list, whatever kind
		// it asks for.
		const bool listed = (object->getFlags() & (LevelObject::kFlagEnabled | LevelObject::kFlagShown)) != 0;
		getList(listed ? listForKind(object->getListKind()) : kInactive).Add(object);
	}
	// Paired triggers find their partners among every trigger read so far.
	if (!spawnPass)
		PairedTrigger::pairAll();
	return true;
}

bool GameObjectManager::loadSpawnPoints(const char* fileName)
{
	return loadFile(fileName, true);
}

bool GameObjectManager::loadLevelObjects(const char* fileName)
{
	return loadFile(fileName, false);
}

// The bound is the table's capacity, not the number of templates loaded, so a slot without a
// template can be asked for as well.
int GameObjectManager::getObjectType(int metatype) const
{
	return metatype >= 0 && metatype < kMetatypeCount ? LevelObject::categoryOf(metatype) : -1;
}

void GameObjectManager::setObjectType(int metatype, int type)
{
	// The category is stored in one byte, so only the low 8 bits of the type survive: 256 would
	// become 0.
	if (metatype >= 0 && metatype < kMetatypeCount)
		LevelObject::setCategoryOf(metatype, static_cast<std::uint8_t>(type));
}
