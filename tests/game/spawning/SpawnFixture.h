#ifndef KESTRANE_TESTS_GAME_SPAWNING_SPAWNFIXTURE_H
#define KESTRANE_TESTS_GAME_SPAWNING_SPAWNFIXTURE_H

#include <map>
#include <string>
#include <vector>

#include "Game/Spawning/SpawnGroup.h"
#include "Game/Spawning/SpawnManager.h"
#include "Game/Spawning/SpawnPoint.h"
#include "fixtures/SpawnRecordWriter.h"
#include "game/world/GameObjectManagerFixture.h"
#include "lumora/os/Randomizer.h"

namespace spawning
{
namespace srw = spawn_record_writer;
using lumora::core::vector3df;

//! A head at a position with a heading.
inline gameobjects::low::SHead spawnHead(int type, const std::string& name, const vector3df& at = {}, float heading = 0.0f)
{
	gameobjects::low::SHead h = gameobjects::head(type, name);
	h.Position[0] = at.X;
	h.Position[1] = at.Y;
	h.Position[2] = at.Z;
	h.Rotation[2] = heading;
	return h;
}

inline std::string pointRecord(const std::string& name, const vector3df& at, int kind, std::vector<std::int32_t> metatypes,
							   float heading = 0.0f)
{
	srw::SPoint tail;
	tail.Kind = kind;
	tail.Metatypes = std::move(metatypes);
	return srw::point(spawnHead(12, name, at, heading), tail);
}

inline std::string groupRecord(const std::string& name, int kind, std::vector<std::int32_t> metatypes,
							   const vector3df& lower, const vector3df& upper, int dayCap = -1, int nightCap = -1)
{
	srw::SPoint tail;
	tail.Kind = kind;
	tail.Metatypes = std::move(metatypes);
	srw::SGroup extra;
	extra.DayCap = dayCap;
	extra.NightCap = nightCap;
	const float lo[3] = {lower.X, lower.Y, lower.Z}, up[3] = {upper.X, upper.Y, upper.Z};
	for (int k = 0; k < 3; ++k)
	{
		extra.Lower[k] = static_cast<std::int32_t>(lo[k]);
		extra.Upper[k] = static_cast<std::int32_t>(up[k]);
	}
	return srw::group(spawnHead(13, name, (lower + upper) * 0.5f), tail, extra);
}

//! The object manager of a level with a spawn manager over it, the random source at its start and
//! a world the tests set (camera at the origin looking along +x, day, no wanted level, caps 8).
class SpawnFixture : public gameobjects::ObjectsFixture
{
protected:
	void SetUp() override
	{
		ObjectsFixture::SetUp();
		lumora::os::Randomizer::reset();
		spawner = SpawnManager::getInstance();
		spawner->reset();
		world.carCap = world.pedestrianCap = world.kind17Cap = 8;
		spawner->setWorldOverride(&world);
	}
	void TearDown() override
	{
		spawner->reset();
		spawner->setWorldOverride(nullptr);
		spawner->setAmbientSpawning(true);
		lumora::os::Randomizer::reset();
		ObjectsFixture::TearDown();
	}

	//! Templates: plain props by index, named as given.
	bool templates(const std::map<int, std::string>& names)
	{
		std::map<int, std::string> records;
		for (const auto& [index, name] : names)
			records[index] = gameobjects::recordOf(gameobjects::head(0, name));
		return metatypes(records);
	}
	//! Loads the records and runs the loader's two spawn steps.
	void loadLevel(const std::vector<std::string>& records)
	{
		load(records);
		spawner->init();
		spawner->prepare();
	}
	//! The camera's frame: points from the eye towards the target.
	void look(const vector3df& eye, const vector3df& target, int dtMs = 0)
	{
		spawner->updateSpawnAreaFrom(eye, target, dtMs);
	}
	SpawnGroup* group(int index) { return spawner->getGroups().at(static_cast<std::size_t>(index)); }

	SpawnManager* spawner = nullptr;
	SpawnManager::SWorld world;
};
} // namespace spawning

#endif
