#ifndef KESTRANE_TESTS_GAME_WORLD_SCENENODEMANAGERFIXTURE_H
#define KESTRANE_TESTS_GAME_WORLD_SCENENODEMANAGERFIXTURE_H

#include <string>

#include "Game/World/SceneNodeManager.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/TempDir.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CColladaFactory.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora_collada/ColladaTestDevice.h"

namespace scenenodecache
{
//! A container of one visual scene holding a node with the uid.
inline std::string modelContainer(const std::string& uid)
{
	return writeContainer([&](ContainerWriter&, ColladaWriter& c) {
		ColladaWriter::SNode node;
		node.Uid = uid;
		c.addVisualScene("scene", {node});
		c.addSceneInstance("#scene");
	});
}

//! The engine's factory, counting the scenes it builds.
class CountingFactory : public lumora::collada::CColladaFactory
{
public:
	lumora::collada::CRootSceneNode* createScene(const lumora::collada::CColladaDatabase& database) override
	{
		++Scenes;
		return CColladaFactory::createScene(database);
	}
	int Scenes = 0;
};

//! A device over the null driver with a scene manager, whose data folder holds the models named,
//! the cache working on it and the engine clock stopped at the time set.
class CacheWorld
{
public:
	explicit CacheWorld(std::initializer_list<const char*> models = {"a.bdae", "b.bdae"}) : device(new ColladaDevice(dir))
	{
		for (const char* name : models)
			dir.write(name, modelContainer(std::string(name) + "-node"));
		scenes = new lumora::scene::CSceneManager(device->getVideoDriver(),
			boost::intrusive_ptr<lumora::io::IFileSystem>(device->getFileSystem()), nullptr, nullptr, nullptr);
		device->setSceneManager(scenes);
		lumora::os::Timer::stopTimer();
		setTime(5000);
		// A fresh cache: another test's level may have left its models registered.
		SceneNodeManager::destroyInstance();
		cache = SceneNodeManager::getInstance();
		cache->setDevice(device);
	}
	~CacheWorld()
	{
		SceneNodeManager::destroyInstance();
		device->drop();
		lumora::os::Timer::startTimer();
	}
	CacheWorld(const CacheWorld&) = delete;
	CacheWorld& operator=(const CacheWorld&) = delete;

	static void setTime(std::uint32_t ms) { lumora::os::Timer::setTime(ms); }
	lumora::scene::ISceneNode* root() const { return scenes->getRootSceneNode(); }
	int instanceCount(int index) const
	{
		const SModelResource* r = cache->getResource(index);
		return r != nullptr ? static_cast<int>(r->instances.size()) : -1;
	}

	TempDir dir;
	ColladaDevice* device;
	lumora::scene::CSceneManager* scenes = nullptr;
	SceneNodeManager* cache = nullptr;
	CountingFactory factory;
};

} // namespace scenenodecache

#endif
