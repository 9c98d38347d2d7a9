#ifndef GAME_WORLD_SCENENODEMANAGER_H
#define GAME_WORLD_SCENENODEMANAGER_H

#include <cstdint>
#include <map>
#include <vector>

#include "Game/World/IInstanceDataOwner.h"
#include "Game/World/ModelResource.h"

namespace lumora
{
class IDevice;
namespace scene
{
class ISceneNode;
}
namespace collada
{
class CColladaFactory;
}
} // namespace lumora

//! The model instance cache: ready-made instances of ".bdae" models that objects, effects and
//! highlights take and give back without building a scene each time. Each model file is a
//! resource with an index; each resource keeps a pool of instances, free ones first and the taken
//! ones last. Free instances nobody has taken for more than a second are destroyed by the sweep of
//! `update`. Resource indices stay valid until `clear` (level unload), which starts a new
//! generation: whoever keeps indices across levels registers its models again. One process-wide
//! instance; main thread only. Times are the engine clock (lumora::os::Timer) in ms.
class SceneNodeManager
{
public:
	static constexpr std::int32_t kSweepIntervalMs = 1000;
	//! A free instance older than this is destroyed by the sweep.
	static constexpr std::uint32_t kIdleMs = 1000;

	//! Where an instance's model comes from before the container is read: a ready model for the
	//! file (one reference for the caller), or null.
	using FCachedModel = lumora::scene::ISceneNode* (*)(const char* fileName);

	//! The cache, made on first use.
	static SceneNodeManager* getInstance();
	//! The cache when one exists, else null.
	static SceneNodeManager* peekInstance() { return instance; }
	//! Destroys the cache and everything in it.
	static void destroyInstance();

	//! The device whose driver builds the instances, whose scene root holds them and whose file
	//! system resolves names; none (the default) means the application's.
	void setDevice(lumora::IDevice* device) { explicitDevice = device; }
	//! The source of ready models tried before a container is read (the characters' model cache).
	static void setCachedModelSource(FCachedModel source) { cachedModelSource = source; }

	//! Finds or makes the resource of the model file and makes sure at least `preload` instances
	//! exist. The factory is the game's for the file, else the one given, else the engine's
	//! default. Answers the resource index.
	int registerResource(const char* fileName, int preload, lumora::collada::CColladaFactory* factory);

	//! Takes an instance (a free one, else a new one): its root node, visible; null for an invalid
	//! index or a model that cannot be built. A new instance gets `count` zeroed words of data,
	//! filled by the owner's initInstanceData; outData (may be null) receives the data.
	lumora::scene::ISceneNode* acquireNode(int index, IInstanceDataOwner* owner, int count, InstanceWord** outData);
	//! Gives an instance back (hidden); false when the node is not one of the resource's taken ones.
	bool releaseNode(int index, lumora::scene::ISceneNode* node);
	//! Gives every instance of the resource that has no data `count` zeroed words and lets the owner
	//! fill them. False for an invalid index or no owner; count 0 or less does nothing.
	bool reserveInstanceData(int index, IInstanceDataOwner* owner, int count);

	//! The periodic sweep, given the frame's time in ms: every kSweepIntervalMs it destroys the
	//! free instances idle for more than kIdleMs.
	void update(std::uint32_t frameTimeMs);
	//! Destroys every resource and instance (level unload); indices start again from 0.
	void clear();
	//! Nothing to do: called at start-up and at each level load.
	void prepare() {}
	//! Called once a frame by the frame step; the cache keeps nothing of it.
	void tick();

	//! Releases a node that is thrown away and gives back a pooled instance attached to it: the
	//! first child carrying game data is hidden, its game data cleared and the in-use byte that data
	//! pointed at set to 0. One reference of the node is released; true when a child was given back.
	static bool releaseFirstPooledChild(lumora::scene::ISceneNode* node);

	//! Counts the clears; indices of an earlier generation name nothing.
	std::uint32_t getGeneration() const { return generation; }
	int getResourceCount() const { return static_cast<int>(resources.size()); }
	//! The resource, or null for an invalid index.
	const SModelResource* getResource(int index) const;
	//! The CRC-32 of zip and PNG over the bytes.
	std::uint32_t crc32(const char* bytes, std::size_t length) const;

	SceneNodeManager(const SceneNodeManager&) = delete;
	SceneNodeManager& operator=(const SceneNodeManager&) = delete;

private:
	SceneNodeManager();
	~SceneNodeManager();

	lumora::IDevice* device() const;
	lumora::scene::ISceneNode* sceneRoot() const;
	SModelResource* resource(int index) const;
	void preload(SModelResource& resource, int count);
	//! A new free, hidden instance under the scene root; null when the model cannot be built.
	SModelInstance* buildInstance(const SModelResource& resource, bool fromCache);
	void destroyModelInstance(SModelInstance* instance);
	void sweep();

	std::map<std::int32_t, int> resourceMap;
	std::vector<SModelResource*> resources;
	std::uint32_t crcTable[256];
	std::int32_t sweepCountdown = kSweepIntervalMs;
	std::int32_t sweepInterval = kSweepIntervalMs;
	std::uint32_t generation = 0;
	lumora::IDevice* explicitDevice = nullptr;

	static FCachedModel cachedModelSource;
	static SceneNodeManager* instance;
};

#endif
