/*
 * Fills a spawn point from its level record and tells the spawn manager of it at construction,
 * loading and destruction.
 */
#include "Game/Spawning/SpawnPoint.h"

#include "Game/Spawning/SpawnKindProfile.h"
#include "Game/Spawning/SpawnManager.h"
#include "Game/Spawning/SpawnPointRecord.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/ObjectRecords.h"
#include "lumora/os/Randomizer.h"

SpawnPoint::SpawnPoint() : SpawnPoint(true)
{
	SpawnManager::getInstance()->registerPoint(this);
}

// Ignores its argument and registers nothing, which leaves that to the caller; the destructor
// calls forget either way.
SpawnPoint::SpawnPoint(bool) {}

SpawnPoint::~SpawnPoint()
{
	SpawnManager::getInstance()->forget(this);
}

void SpawnPoint::initFromData(const SLevelObjectRecord& head, const SSpawnPointRecord& tail, const char* file)
{
	position.set(head.x, head.y, head.z);
	rotation = LevelObject::eulerToQuaternion({head.rx, head.ry, head.rz});
	navA = static_cast<std::uint16_t>(tail.navA);
	navB = static_cast<std::uint16_t>(tail.navB);
	kind = tail.kind;
	const GameObjectManager* objects = GameObjectManager::getInstance();
	const int found = objects != nullptr ? objects->findMetatypeByName(head.name.c_str()) : -1;
	// No object manager or no match gives -1, stored as 255; index 12 stays 12.
	listIndex = static_cast<std::uint8_t>(found < 0 ? 255 : found);
	SpawnManager* manager = SpawnManager::getInstance();
	manager->claimList(listIndex, tail.metatypes, kind, file, head.name.c_str());
	// Fetched after claimList, which may have just filled this profile; the first timer is drawn
	// from it.
	const SpawnKindProfile* profile = manager->getProfile(listIndex);
	timer = static_cast<std::int16_t>(profile->drawFirstTimer(lumora::os::Randomizer::rand()));
	manager->addToLoading(this);
}
