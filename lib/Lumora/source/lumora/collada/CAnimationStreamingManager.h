#ifndef LUMORA_COLLADA_CANIMATIONSTREAMINGMANAGER_H
#define LUMORA_COLLADA_CANIMATIONSTREAMINGMANAGER_H

#include <cstdint>
#include <string>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/collada/CAnimationBlock.h"

namespace lumora
{
class IDevice;
namespace io
{
class IFileSystem;
}

namespace collada
{
class CAnimationSegmentData;
class COnDemandReader;

//! Gives animators the data block of the segment that covers their time. Keeps the live blocks
//! in a sorted registry (containers without a file first, then by clip, then by segment start),
//! prefetches the next segment of a clip when a segment starts being used, and keeps segments
//! read from file in a cache under a byte budget, oldest first; entries still in use are never
//! evicted. One instance, made by the device; main thread only.
class CAnimationStreamingManager
{
public:
	//! The device's instance, or null.
	static CAnimationStreamingManager* Instance;

	//! Segments are read through the device's file system (none: only resident segments).
	explicit CAnimationStreamingManager(IDevice* device = nullptr);
	//! Frees the cache; blocks still used elsewhere live on without the manager.
	~CAnimationStreamingManager();
	CAnimationStreamingManager(const CAnimationStreamingManager&) = delete;
	CAnimationStreamingManager& operator=(const CAnimationStreamingManager&) = delete;

	//! Makes current the block covering the key's time, reusing the chain of current; current
	//! stays as it is when there is no block.
	void getAnimationBlock(SAnimationBlockSearchKey& key, boost::intrusive_ptr<CAnimationBlock>& current);
	//! A registered block for the key, or a new one (no user reference); null when the container
	//! has no animations or no segments.
	CAnimationBlock* getAnimationBlock(SAnimationBlockSearchKey& key);

	void registerAnimationBlock(CAnimationBlock* block);
	void unregisterAnimationBlock(CAnimationBlock* block);
	//! Keeps a freshly read segment.
	void cache(CAnimationBlock* block);
	//! Evicts unused entries, oldest first, until the usage fits; a warning when it cannot.
	void checkMemoryUsage();
	//! Forgets every cache entry of the container, used or not.
	void release(const CColladaDatabase& database);

	void setMaximumCacheSize(std::int32_t bytes) { MaximumCacheSize = bytes; }
	std::int32_t getMaximumCacheSize() const { return MaximumCacheSize; }
	std::int32_t getCacheUsage() const { return CacheUsage; }
	std::size_t getBlockCount() const { return Blocks.size(); }
	std::size_t getCacheEntryCount() const { return Cache.size(); }

	// --- for blocks and segment data ------------------------------------------------------------
	io::IFileSystem* getFileSystem() const;
	//! The data of the segment: one more reference when it is already held, else read now (from
	//! the container's stored file for an on-demand segment).
	CAnimationSegmentData* acquireSegmentData(const SAnimationSegment& segment, const CColladaDatabase& database);
	void forgetSegmentData(CAnimationSegmentData* data);
	//! Clears every link to the block.
	void forgetLinks(const CAnimationBlock* block);

private:
	struct SegmentCacheEntry
	{
		std::int32_t Size;
		CAnimationSegmentData* Data;
		std::string ContainerName;
	};

	//! Drops the entry's data reference and its bytes from the usage.
	void removeCacheEntry(std::size_t index);
	//! One warning per container whose on-demand segments have no file to come from.
	void reportWithoutFile(const char* containerName);
	//! Index of the first block not before the key.
	std::size_t lowerBound(const CAnimationBlock& block) const;

	std::vector<CAnimationBlock*> Blocks;
	std::vector<SegmentCacheEntry> Cache;
	std::int32_t MaximumCacheSize = 0;
	std::int32_t CacheUsage = 0;
	IDevice* Device;
	std::vector<CAnimationSegmentData*> SegmentData;
	std::vector<std::string> ContainersWithoutFile; // reported once each
};

//! The data block an animator plays at the time: the block of the container's clip (its
//! whole-range pseudo clip without clips) covering the time clamped to the clip, through the
//! device's manager and the animator's current block. Null, with size 0, when there is none.
const std::uint8_t* getAnimationData(const CColladaDatabase& database, int clipIndex, std::int32_t time,
									 boost::intrusive_ptr<CAnimationBlock>& current, std::uint32_t& size);

} // namespace collada
} // namespace lumora

#endif
