#ifndef LUMORA_COLLADA_CANIMATIONBLOCK_H
#define LUMORA_COLLADA_CANIMATIONBLOCK_H

#include <cstddef>
#include <cstdint>

#include "lumora/core/CKeptBlocks.h"

#include "lumora/collada/CColladaDatabase.h"

namespace lumora
{
namespace collada
{
class CAnimationSegmentData;
class CAnimationStreamingManager;
struct SAnimationClip;
struct SAnimationSegment;

//! What an animator asks the streaming manager for: the segment of a clip of a container that
//! covers a time (ms).
struct SAnimationBlockSearchKey
{
	CColladaDatabase Database;
	const SAnimationClip* Clip;
	std::int32_t Time;
};

//! One segment of one clip of one container, loaded and registered with the streaming manager,
//! chained to the block prefetched after it. Counted: one reference for the registry and one per
//! user; when the last user leaves, the block goes unless it is the prefetched successor of a
//! block in use. Links are plain pointers that a block clears everywhere when it goes.
//! Made and destroyed as characters animate through their clips, the objects come from kept
//! blocks, reserved when the streaming manager is made.
class CAnimationBlock : public core::TKeptBlocksAllocated<CAnimationBlock, 256, "animation blocks">
{
public:
	//! Loads the segment for the time and registers the block.
	CAnimationBlock(CAnimationStreamingManager& manager, const CColladaDatabase& database, const SAnimationClip* clip,
					std::int32_t time);
	CAnimationBlock(const CAnimationBlock&) = delete;
	CAnimationBlock& operator=(const CAnimationBlock&) = delete;

	//! A user reference: the block prefetches its successor when it is first used.
	void grab();
	//! Releases a user reference; the last user's leaving may delete the block.
	void drop();
	int getReferenceCount() const { return Count; }

	//! Prefetches the segment after this one in the clip (the clip start after the last one).
	void prepareNextBlock();

	const CColladaDatabase& getDatabase() const { return Database; }
	const SAnimationClip* getClip() const { return Clip; }
	const SAnimationSegment* getSegment() const { return Segment; }
	//! The checked data block, or null.
	const std::uint8_t* getData() const;
	std::uint32_t getDataSize() const;
	//! The serial of the segment data (0 without data).
	std::uint64_t getDataSerial() const;
	CAnimationSegmentData* getSegmentData() const { return Data; }
	CAnimationBlock* getNext() const { return Next; }
	CAnimationBlock* getPrevious() const { return Previous; }
	//! Whether the container names the file its on-demand segments come from.
	bool hasFile() const { return HasFile; }

private:
	friend class CAnimationStreamingManager;
	~CAnimationBlock();

	int Count = 0;
	CColladaDatabase Database;
	const SAnimationClip* Clip;
	const SAnimationSegment* Segment = nullptr;
	CAnimationSegmentData* Data = nullptr;
	CAnimationBlock* Next = nullptr;
	CAnimationBlock* Previous = nullptr;
	CAnimationStreamingManager* Manager;
	bool HasFile = false;
};

inline void intrusive_ptr_add_ref(CAnimationBlock* block) { block->grab(); }
inline void intrusive_ptr_release(CAnimationBlock* block) { block->drop(); }

//! The stored source file name of the container, or null.
const char* sourceFileName(const CColladaDatabase& database);
//! The container's whole-range pseudo clip, or null without a root.
const SAnimationClip* wholeRangeClip(const CColladaDatabase& database);

} // namespace collada
} // namespace lumora

#endif
