/*
 * Finds the data block an animator needs for a clip and a time, and holds the references that keep
 * blocks and cached segments alive between uses. getAnimationData clamps the time and asks the
 * manager, which walks the links of the animator's current block, then searches the sorted
 * registry, and last makes a new block. Registration takes one reference on a block and may enter
 * its data in the cache, which evicts only data that nothing else holds. The segment data list
 * holds plain pointers without references.
 */
#include "lumora/collada/CAnimationStreamingManager.h"

#include <algorithm>
#include <functional>

#include "lumora/IDevice.h"
#include "lumora/collada/CAnimationSegmentData.h"
#include "lumora/collada/COnDemandReader.h"
#include "lumora/collada/CResFile.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace collada
{
namespace
{
//! The registry's order of a block against a (file, clip, time) search: false once the block
//! could hold the time.
bool beforeKey(const CAnimationBlock& block, bool hasFile, const SAnimationClip* clip, std::int32_t time)
{
	// A block without a file sorts before any block with one, so the answer is whether the search
	// wants a file.
	if (block.hasFile() != hasFile)
		return hasFile;
	// std::less gives a total order for pointers to unrelated objects, which the built-in
	// comparison does not promise.
	if (block.getClip() != clip)
		return std::less<const SAnimationClip*>()(block.getClip(), clip);
	// Blocks are sorted by Start but searched by End, which agrees while the segments of a clip do
	// not overlap. With 0 to 99 and 100 to 199, time 150 skips the first and stops at the second.
	return block.getSegment()->End < time;
}

//! The registry's order of two blocks.
bool beforeBlock(const CAnimationBlock& block, const CAnimationBlock& other)
{
	if (block.hasFile() != other.hasFile())
		return other.hasFile();
	if (block.getClip() != other.getClip())
		return std::less<const SAnimationClip*>()(block.getClip(), other.getClip());
	return block.getSegment()->Start < other.getSegment()->Start;
}

const char* streamedContainerName(const CColladaDatabase& database)
{
	const CResFile* file = database.getResFile();
	return file != nullptr ? file->getName().c_str() : nullptr;
}
} // namespace

CAnimationStreamingManager* CAnimationStreamingManager::Instance = nullptr;

CAnimationStreamingManager::CAnimationStreamingManager(IDevice* device) : Device(device)
{
	// Blocks come and go as characters move through their clips: their objects are kept, all the
	// pools keep from the making on, so that play leaves no more behind than the making did.
	CAnimationBlock::reserveKeptBlocks();
	CAnimationSegmentData::reserveKeptBlocks();
}

CAnimationStreamingManager::~CAnimationStreamingManager()
{
	for (SegmentCacheEntry& entry : Cache)
		entry.Data->drop();
	Cache.clear();
	CacheUsage = 0;
	// Blocks still used elsewhere lose the registry's reference and live on by themselves.
	const std::vector<CAnimationBlock*> blocks = std::move(Blocks);
	Blocks.clear();
	// Every block is detached before the first drop, since a drop may destroy a block, which
	// should then find no manager.
	for (CAnimationBlock* block : blocks)
		block->Manager = nullptr;
	for (CAnimationBlock* block : blocks)
		block->drop();
	for (CAnimationSegmentData* data : SegmentData)
		data->orphan();
	SegmentData.clear();
	if (Instance == this)
		Instance = nullptr;
}

io::IFileSystem* CAnimationStreamingManager::getFileSystem() const
{
	return Device != nullptr ? Device->getFileSystem() : nullptr;
}

std::size_t CAnimationStreamingManager::lowerBound(const CAnimationBlock& block) const
{
	const auto at = std::lower_bound(Blocks.begin(), Blocks.end(), &block,
									 [](const CAnimationBlock* a, const CAnimationBlock* b) { return beforeBlock(*a, *b); });
	return static_cast<std::size_t>(at - Blocks.begin());
}

// Places the block by file state, clip and segment start, so these have to be final by now. A
// block without a segment takes no reference, and getAnimationBlock recognises it by its zero
// count.
void CAnimationStreamingManager::registerAnimationBlock(CAnimationBlock* block)
{
	if (block->getSegment() == nullptr)
		return;
	Blocks.insert(Blocks.begin() + static_cast<std::ptrdiff_t>(lowerBound(*block)), block);
	// A count going from 0 to 1 is the registry's reference alone and starts no prefetch; from 1
	// to 2 the block has another holder, and the next one is prepared unless already linked.
	const int before = block->Count++;
	if (before == 1 && block->Next == nullptr)
		block->prepareNextBlock();
	// One reference means that neither the cache nor another block holds this data yet, so its
	// bytes are not counted twice.
	CAnimationSegmentData* data = block->getSegmentData();
	if (data != nullptr && data->getReferenceCount() == 1 && data->getLoadedSize() > 0)
		cache(block);
}

// Ignores a block that is not registered. The plain decrement does not destroy the block, even at
// zero.
void CAnimationStreamingManager::unregisterAnimationBlock(CAnimationBlock* block)
{
	const auto at = std::find(Blocks.begin(), Blocks.end(), block);
	if (at == Blocks.end())
		return;
	Blocks.erase(at);
	--block->Count;
}

CAnimationBlock* CAnimationStreamingManager::getAnimationBlock(SAnimationBlockSearchKey& key)
{
	const SCollada* root = key.Database.getRoot();
	if (root == nullptr || root->Animations.Count <= 0 || key.Database.getAnimationSegment(key.Time) == nullptr)
		return nullptr;
	const bool hasFile = sourceFileName(key.Database) != nullptr;
	const SAnimationClip* clip = key.Clip != nullptr ? key.Clip : wholeRangeClip(key.Database);
	const auto at = std::lower_bound(Blocks.begin(), Blocks.end(), 0, [&](const CAnimationBlock* block, int) {
		return beforeKey(*block, hasFile, clip, key.Time);
	});
	if (at != Blocks.end())
	{
		CAnimationBlock* block = *at;
		const SAnimationSegment* segment = block->getSegment();
		// The search yields the first block ending at or after the time, which may lie beyond a
		// gap. With 0 to 99 and 200 to 299 registered, time 150 finds the second, fails this test
		// and normally gets a new block.
		const bool inSegment = key.Time >= segment->Start && key.Time <= segment->End;
		const bool outsideClip = clip != nullptr && (key.Time < clip->Start || key.Time > clip->End);
		if (block->hasFile() == hasFile && block->getClip() == clip && (inSegment || outsideClip))
			return block;
	}
	CAnimationBlock* block = new CAnimationBlock(*this, key.Database, clip, key.Time);
	if (block->Count == 0)
	{
		delete block; // it found no segment after all
		return nullptr;
	}
	return block;
}

void CAnimationStreamingManager::getAnimationBlock(SAnimationBlockSearchKey& key,
												   boost::intrusive_ptr<CAnimationBlock>& current)
{
	const bool hasFile = sourceFileName(key.Database) != nullptr;
	const SAnimationClip* clip = key.Clip != nullptr ? key.Clip : wholeRangeClip(key.Database);
	CAnimationBlock* found = nullptr;
	if (current && current->hasFile() == hasFile && current->getClip() == clip)
	{
		// Links may form loops that do not pass current: the walk is bounded by the registry.
		CAnimationBlock* block = current.get();
		for (std::size_t steps = 0; block != nullptr && steps <= Blocks.size(); ++steps)
		{
			const SAnimationSegment* segment = block->getSegment();
			if (key.Time < segment->Start)
				block = block->Previous;
			else if (key.Time > segment->End)
				block = block->Next;
			else
			{
				found = block;
				break;
			}
			// In a gap the walk can turn around: from 0 to 99, time 150 leads on to 200 to 299 and
			// back, which ends it here and leaves the rest to the registry search.
			if (block == current.get())
				break;
		}
	}
	if (found == nullptr)
		found = getAnimationBlock(key);
	if (found != nullptr && found != current.get())
		current = found;
}

void CAnimationStreamingManager::cache(CAnimationBlock* block)
{
	if (MaximumCacheSize <= 0)
		return;
	CAnimationSegmentData* data = block->getSegmentData();
	const std::int32_t size = static_cast<std::int32_t>(data->getLoadedSize());
	// Lowering the budget evicts nothing by itself, so any excess is removed here first.
	checkMemoryUsage();
	CacheUsage += size;
	// The new size is counted before its entry exists, so it cannot evict itself. With a budget of
	// 100 and unused entries of 60 and 30, adding 50 gives 140, and evicting the 60 leaves 80.
	checkMemoryUsage();
	data->grab();
	const char* name = streamedContainerName(block->getDatabase());
	Cache.push_back(SegmentCacheEntry{size, data, name != nullptr ? name : ""});
}

void CAnimationStreamingManager::checkMemoryUsage()
{
	for (std::size_t i = 0; i < Cache.size() && CacheUsage > MaximumCacheSize;)
	{
		// A count of 1 is the cache's own reference. After a removal the next entry moves into
		// slot i, so i stays.
		if (Cache[i].Data->getReferenceCount() != 1)
			++i;
		else
			removeCacheEntry(i);
	}
	if (CacheUsage > MaximumCacheSize)
		os::Printer::log("AnimationStreamingManager : Memory usage exceed maximum cache size", ELL_WARNING);
}

// Subtracts the size recorded at insertion, so the usage balances. The pointer is saved and the
// entry erased before the drop, which may free the data.
void CAnimationStreamingManager::removeCacheEntry(std::size_t index)
{
	CacheUsage -= Cache[index].Size;
	CAnimationSegmentData* data = Cache[index].Data;
	Cache.erase(Cache.begin() + static_cast<std::ptrdiff_t>(index));
	data->drop();
}

// Matches by container name, not by handle. Blocks using the data keep their own references.
void CAnimationStreamingManager::release(const CColladaDatabase& database)
{
	const char* name = streamedContainerName(database);
	if (name == nullptr)
		return;
	for (std::size_t i = 0; i < Cache.size();)
	{
		if (Cache[i].ContainerName != name)
			++i;
		else
			removeCacheEntry(i);
	}
}

CAnimationSegmentData* CAnimationStreamingManager::acquireSegmentData(const SAnimationSegment& segment,
																	  const CColladaDatabase& database)
{
	// Segments are matched by address, so callers asking for the same record share one object,
	// each with a reference to drop.
	for (CAnimationSegmentData* data : SegmentData)
	{
		if (data->getSegment() == &segment)
		{
			data->grab();
			return data;
		}
	}
	const char* name = streamedContainerName(database);
	const char* fileName = sourceFileName(database);
	io::IReadFile* file = nullptr;
	// Only a segment without resident data needs a file. When opening fails the object is still
	// made, and later requests get it without another attempt while it stays listed.
	if (segment.Data.get() == nullptr)
	{
		io::IFileSystem* files = getFileSystem();
		file = fileName != nullptr && files != nullptr ? files->createAndOpenFile(fileName) : nullptr;
		if (fileName == nullptr)
			reportWithoutFile(name);
		else if (file == nullptr)
			os::Printer::log((std::string("Animation segment of \"") + (name != nullptr ? name : "") +
							  "\" not used: cannot open \"" + fileName + "\"")
								 .c_str(),
							 ELL_WARNING);
	}
	COnDemandReader reader(file);
	if (file != nullptr)
		file->drop();
	auto* data = new CAnimationSegmentData(this, segment, reader, name);
	// Listed without a reference: the list does not keep the data alive, and forgetSegmentData
	// takes it out.
	SegmentData.push_back(data);
	return data;
}

void CAnimationStreamingManager::reportWithoutFile(const char* name)
{
	const std::string container = name != nullptr ? name : "";
	if (std::find(ContainersWithoutFile.begin(), ContainersWithoutFile.end(), container) != ContainersWithoutFile.end())
		return;
	ContainersWithoutFile.push_back(container);
	os::Printer::log(("Animation segments of \"" + container + "\" are read on demand, but it names no file").c_str(),
					 ELL_WARNING);
}

void CAnimationStreamingManager::forgetSegmentData(CAnimationSegmentData* data)
{
	const auto at = std::find(SegmentData.begin(), SegmentData.end(), data);
	if (at != SegmentData.end())
		SegmentData.erase(at);
}

// More than one block may link to this one, so the whole registry is scanned.
void CAnimationStreamingManager::forgetLinks(const CAnimationBlock* block)
{
	for (CAnimationBlock* other : Blocks)
	{
		if (other->Next == block)
			other->Next = nullptr;
		if (other->Previous == block)
			other->Previous = nullptr;
	}
}

const std::uint8_t* getAnimationData(const CColladaDatabase& database, int clipIndex, std::int32_t time,
									 boost::intrusive_ptr<CAnimationBlock>& current, std::uint32_t& size)
{
	size = 0;
	CAnimationStreamingManager* manager = CAnimationStreamingManager::Instance;
	const res::vector<SAnimationClip>* clips = database.getAnimationClipLibrary();
	const SAnimationClip* clip = clips != nullptr && clips->Count > 0 ? database.getAnimationClip(clipIndex)
																	  : wholeRangeClip(database);
	if (manager == nullptr || clip == nullptr)
		return nullptr;
	// std::clamp needs ordered bounds, which min and max provide even for a clip whose Start is
	// the larger: with Start 200 and End 100, time 250 becomes 200.
	SAnimationBlockSearchKey key{database, clip,
								 std::clamp(time, std::min(clip->Start, clip->End), std::max(clip->Start, clip->End))};
	manager->getAnimationBlock(key, current);
	const std::uint8_t* data = current ? current->getData() : nullptr;
	size = data != nullptr ? current->getDataSize() : 0;
	return data;
}

} // namespace collada
} // namespace lumora
