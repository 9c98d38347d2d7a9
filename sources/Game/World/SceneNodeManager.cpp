/*
 * Pools built model instances so that a model can be taken and given back without constructing its
 * scene again. registerResource turns a file name into an index, acquireNode and releaseNode move
 * instances between free and taken, and update runs the sweep that destroys idle ones. They all
 * rely on one layout: in each resource's array the free instances come first and the taken ones
 * after them. Every step that adds, moves or removes an instance has to keep that border in line
 * with inUseCount.
 */
#include "Game/World/SceneNodeManager.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "Core/Application.h"
#include "Utils/CGameFactory.h"
#include "lumora/IDevice.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ISceneNode.h"

using lumora::scene::ISceneNode;

SceneNodeManager* SceneNodeManager::instance = nullptr;
SceneNodeManager::FCachedModel SceneNodeManager::cachedModelSource = nullptr;

namespace
{
// The reflected polynomial 0x04C11DB7 of zip and PNG.
constexpr std::uint32_t kCrcPolynomial = 0xEDB88320u;

std::uint32_t now() { return lumora::os::Timer::getTime(); }

// The empty parentheses zero the words; a count below 1 gives null.
InstanceWord* zeroedWords(int count) { return count >= 1 ? new InstanceWord[count]() : nullptr; }
} // namespace

SceneNodeManager* SceneNodeManager::getInstance()
{
	if (instance == nullptr)
		instance = new SceneNodeManager();
	return instance;
}

void SceneNodeManager::destroyInstance()
{
	delete instance;
	instance = nullptr;
}

SceneNodeManager::SceneNodeManager()
{
	// Entry i is the remainder of byte i after eight steps, low bit first. For 128, seven shifts
	// leave 1 and the eighth step gives the polynomial itself.
	for (std::uint32_t i = 0; i < 256; ++i)
	{
		std::uint32_t value = i;
		for (int bit = 0; bit < 8; ++bit)
			value = (value & 1) != 0 ? kCrcPolynomial ^ (value >> 1) : value >> 1;
		crcTable[i] = value;
	}
}

SceneNodeManager::~SceneNodeManager() { clear(); }

std::uint32_t SceneNodeManager::crc32(const char* bytes, std::size_t length) const
{
	// The register starts as all ones and is inverted at the end, so empty input gives 0.
	std::uint32_t value = 0xFFFFFFFFu;
	for (std::size_t i = 0; i < length; ++i)
		value = crcTable[(value ^ static_cast<unsigned char>(bytes[i])) & 0xFF] ^ (value >> 8);
	return ~value;
}

lumora::IDevice* SceneNodeManager::device() const
{
	if (explicitDevice != nullptr)
		return explicitDevice;
	const Application* app = Application::GetInstance();
	return app != nullptr ? app->GetDevice() : nullptr;
}

ISceneNode* SceneNodeManager::sceneRoot() const
{
	// Null at any step means no root; buildInstance then leaves the new node without a parent.
	lumora::IDevice* d = device();
	auto* scenes = d != nullptr ? dynamic_cast<lumora::scene::CSceneManager*>(d->getSceneManager()) : nullptr;
	return scenes != nullptr ? scenes->getRootSceneNode() : nullptr;
}

SModelResource* SceneNodeManager::resource(int index) const
{
	return index >= 0 && index < static_cast<int>(resources.size()) ? resources[index] : nullptr;
}

const SModelResource* SceneNodeManager::getResource(int index) const { return resource(index); }

int SceneNodeManager::registerResource(const char* fileName, int preloadCount, lumora::collada::CColladaFactory* factory)
{
	if (fileName == nullptr)
		fileName = "";
	lumora::IDevice* d = device();
	lumora::io::IFileSystem* files = d != nullptr ? d->getFileSystem() : nullptr;
	// The key is made from the absolute path, so two spellings of one file share a resource.
	const lumora::core::stringc resolved =
		files != nullptr ? files->getAbsolutePath(lumora::core::stringc(fileName)) : lumora::core::stringc(fileName);
	const std::int32_t key = static_cast<std::int32_t>(crc32(resolved.c_str(), std::strlen(resolved.c_str())));

	int index;
	const auto found = resourceMap.find(key);
	if (found != resourceMap.end())
		index = found->second;
	else
	{
		auto* made = new SModelResource();
		// The name is kept as it was given, not resolved. The factory is chosen only here, so one
		// passed with a later registration of the same file has no effect.
		made->fileName = fileName;
		lumora::collada::CColladaFactory* gameFactory = CGameFactory::getFactoryForFile(fileName);
		made->factory = gameFactory != nullptr ? gameFactory : factory;
		made->lastUse = now();
		index = static_cast<int>(resources.size());
		resources.push_back(made);
		resourceMap[key] = index;
	}
	SModelResource& r = *resources[index];
	// preloaded holds the largest count asked for so far; an equal or smaller request builds
	// nothing.
	if (r.preloaded < preloadCount)
		preload(r, preloadCount);
	return index;
}

void SceneNodeManager::preload(SModelResource& r, int count)
{
	if (count - r.preloaded < 1)
		return;
	// Taken instances count towards the goal too.
	const int had = static_cast<int>(r.instances.size());
	if (had >= count)
	{
		r.preloaded = count;
		return;
	}
	r.lastUse = now();
	// Read before the loop appends, because the rotation at the end needs the old border. With 2
	// free, 3 taken and a count of 7, the new ones land at 5 and 6; the rotation brings them to 2
	// and 3 and moves the taken ones to 4 to 6.
	const int freeBefore = r.freeCount();
	for (int i = had; i < count; ++i)
	{
		SModelInstance* made = buildInstance(r, false);
		if (made == nullptr)
			break; // logged; a model that cannot be built would fail the same way again
		r.instances.push_back(made);
	}
	// Set even when a build failed, so registering again with the same count does not retry it.
	r.preloaded = count;
	// The new free instances go before the taken block.
	std::rotate(r.instances.begin() + freeBefore, r.instances.begin() + had, r.instances.end());
}

SModelInstance* SceneNodeManager::buildInstance(const SModelResource& r, bool fromCache)
{
	lumora::IDevice* d = device();
	lumora::video::IVideoDriver* driver = d != nullptr ? d->getVideoDriver() : nullptr;
	// Only acquireNode asks for the cached source; preloading goes straight to the model file.
	ISceneNode* node = fromCache && cachedModelSource != nullptr ? cachedModelSource(r.fileName.c_str()) : nullptr;
	if (node == nullptr)
	{
		lumora::collada::CColladaFactory* factory =
			r.factory != nullptr ? r.factory : &lumora::collada::CColladaDatabase::DefaultFactory;
		if (fromCache)
			node = lumora::collada::CColladaDatabase(r.fileName.c_str(), factory).constructScene(driver, true);
		else
			node = lumora::collada::CColladaDatabase::constructScene(driver, r.fileName.c_str(), factory);
	}
	if (node == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "model cache: %s gives no model", r.fileName.c_str());
		return nullptr;
	}
	auto* made = new SModelInstance();
	made->node = node;
	// The idle time counts from the build, so an instance just preloaded is not swept at once.
	made->releaseTime = now();
	node->setVisible(false);
	// The reference that came with the node stays with the instance until releaseFirstPooledChild
	// drops it.
	if (ISceneNode* root = sceneRoot())
		root->addChild(node);
	return made;
}

ISceneNode* SceneNodeManager::acquireNode(int index, IInstanceDataOwner* owner, int count, InstanceWord** outData)
{
	SModelResource* r = resource(index);
	if (r == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "model cache: no model %d to take", index);
		return nullptr;
	}
	SModelInstance* taken;
	const int freeCount = r->freeCount();
	if (freeCount > 0) // the free ones come first
	{
		// The front instance is taken and put last in the free block, where raising inUseCount
		// makes it the first taken one. [A B C | D] becomes [C B A | D], then [C B | A D].
		std::swap(r->instances.front(), r->instances[freeCount - 1]);
		taken = r->instances[freeCount - 1];
		if (count > 0 && count > taken->dataCount)
		{
			// Callers write `count` words; a shorter array from an earlier owner grows, keeping its words.
			InstanceWord* grown = zeroedWords(count);
			if (taken->data != nullptr)
				std::copy(taken->data, taken->data + taken->dataCount, grown);
			delete[] taken->data;
			taken->data = grown;
			taken->dataCount = count;
		}
	}
	else
	{
		// Only reached when no instance is free; the new one is appended, which already places it
		// in the taken block.
		taken = buildInstance(*r, true);
		if (taken == nullptr)
			return nullptr;
		taken->data = zeroedWords(count);
		taken->dataCount = std::max(count, 0);
		if (owner != nullptr)
			taken->releaseData = owner->initInstanceData(index, taken->node, count, taken->data);
		r->instances.push_back(taken);
	}
	taken->free = 0;
	++r->inUseCount;
	if (outData != nullptr)
		*outData = taken->data;
	taken->node->setVisible(true);
	return taken->node;
}

bool SceneNodeManager::releaseNode(int index, ISceneNode* node)
{
	SModelResource* r = resource(index);
	if (node == nullptr || r == nullptr || r->inUseCount <= 0)
		return false;
	// Only the taken block is searched, so giving the same node back twice answers false the
	// second time.
	const int firstTaken = r->freeCount();
	for (int i = static_cast<int>(r->instances.size()) - 1; i >= firstTaken; --i)
	{
		SModelInstance* inst = r->instances[i];
		if (inst->node != node)
			continue;
		inst->free = 1;
		// A node that carries game data is on its way out: sweepable at the next sweep.
		const std::uint32_t stamp = node->getGameData() != nullptr ? 0 : now();
		inst->releaseTime = stamp;
		// The sweep checks lastUse before it looks at instances, so the resource needs the same
		// stamp, or a stamp of 0 on the instance would have no effect yet.
		r->lastUse = stamp;
		// The instance moves to the start of the taken block, and the lower inUseCount then shifts
		// the border past it. Releasing D from [A B | C D E] gives [A B | D C E], then [A B D | C
		// E].
		std::swap(r->instances[i], r->instances[firstTaken]);
		--r->inUseCount;
		node->setVisible(false);
		return true;
	}
	return false;
}

bool SceneNodeManager::reserveInstanceData(int index, IInstanceDataOwner* owner, int count)
{
	if (resource(index) == nullptr || owner == nullptr)
		return false;
	if (count <= 0)
		return true;
	SModelResource& r = *resources[index];
	// By position: an owner that registers models while it fills may grow the array.
	for (std::size_t i = 0; i < r.instances.size(); ++i)
	{
		SModelInstance* inst = r.instances[i];
		// An instance that already has data is skipped, so a repeated call does not fill it twice.
		if (inst->data != nullptr)
			continue;
		inst->data = zeroedWords(count);
		inst->dataCount = count;
		inst->releaseData = owner->initInstanceData(index, inst->node, count, inst->data);
	}
	return true;
}

void SceneNodeManager::update(std::uint32_t frameTimeMs)
{
	// An interval of 0 or less turns the sweep off.
	if (sweepInterval <= 0)
		return;
	// The frame time is capped so that the signed step cannot become negative.
	const auto step = static_cast<std::int32_t>(std::min<std::uint32_t>(frameTimeMs, std::numeric_limits<std::int32_t>::max()));
	// The test avoids signed overflow in the subtraction. A countdown of 10 and a frame of 16 ms
	// give -6, which sweeps and starts again at the full interval; a countdown of exactly 0 waits
	// for the next frame.
	sweepCountdown = sweepCountdown < std::numeric_limits<std::int32_t>::min() + step ? -1 : sweepCountdown - step;
	if (sweepCountdown >= 0)
		return;
	sweepCountdown = sweepInterval;
	sweep();
}

void SceneNodeManager::sweep()
{
	const std::uint32_t time = now();
	for (SModelResource* r : resources)
	{
		// The unsigned difference stays right when the clock wraps: a time of 5 and a last use of
		// 0xFFFFFFFB are 10 ms apart. Exactly kIdleMs does not count as idle yet.
		if (r->freeCount() <= 0 || time - r->lastUse <= kIdleMs)
			continue;
		int freeCount = r->freeCount();
		for (int i = 0; i < freeCount;)
		{
			SModelInstance* inst = r->instances[i];
			if (time - inst->releaseTime <= kIdleMs)
			{
				++i;
				continue;
			}
			destroyModelInstance(inst);
			// The last free instance fills the hole, the last taken one the free block's end.
			const int last = static_cast<int>(r->instances.size()) - 1;
			// With A destroyed in [A B C | D E], C fills its slot, E fills C's, and the array
			// shrinks to [C B | E D]. The index does not advance, since its slot now holds an
			// instance not yet checked.
			r->instances[i] = r->instances[freeCount - 1];
			r->instances[freeCount - 1] = r->instances[last];
			r->instances.pop_back();
			--freeCount;
		}
	}
}

void SceneNodeManager::destroyModelInstance(SModelInstance* inst)
{
	// The owner's callback runs first, while the node and the words still exist. It gets 0 for
	// both index and count, so it cannot rely on either.
	if (inst->releaseData != nullptr)
		inst->releaseData(0, inst->node, 0, inst->data);
	if (inst->node != nullptr)
	{
		inst->node->remove();
		releaseFirstPooledChild(inst->node);
	}
	delete[] inst->data;
	delete inst;
}

void SceneNodeManager::clear()
{
	// Taken instances are destroyed as well, so objects should give their nodes back before this
	// runs.
	for (SModelResource* r : resources)
	{
		for (SModelInstance* inst : r->instances)
			destroyModelInstance(inst);
		delete r;
	}
	resources.clear();
	resourceMap.clear();
	++generation;
}

void SceneNodeManager::tick() { (void)now(); }

bool SceneNodeManager::releaseFirstPooledChild(ISceneNode* node)
{
	if (node == nullptr)
		return false;
	// A node without game data is only dropped; its children are not looked at.
	if (node->getGameData() == nullptr)
	{
		node->drop();
		return false;
	}
	for (ISceneNode* child : node->getChildren())
	{
		void* data = child->getGameData();
		if (data == nullptr)
			continue;
		// The pointer was copied above because the child's game data is cleared, and the node
		// dropped, before the byte is written. The loop ends at this first child; others with game
		// data are left as they are.
		child->setGameData(nullptr);
		child->setVisible(false);
		node->drop();
		*static_cast<std::uint8_t*>(data) = 0;
		return true;
	}
	node->drop();
	return false;
}
