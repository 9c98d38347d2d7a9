#ifndef LUMORA_COLLADA_CANIMATIONSEGMENTDATA_H
#define LUMORA_COLLADA_CANIMATIONSEGMENTDATA_H

#include <cstddef>
#include <cstdint>

#include "lumora/core/CKeptBlocks.h"

namespace lumora
{
namespace collada
{
class CAnimationStreamingManager;
class COnDemandReader;
struct SAnimationSegment;

//! The data of one segment record while someone uses it: the resident block inside the
//! container, or the bytes read on demand from the container file (owned). Counted: blocks and
//! cache entries each hold one reference; at 0 read bytes are freed. The block keeps its stored
//! form (self-relative array positions): it is only checked, never rewritten, so a block whose
//! header or arrays leave its size is not usable and gives no data.
//! Made and destroyed as characters animate through their clips, the objects come from kept
//! blocks, reserved when the streaming manager is made.
class CAnimationSegmentData
	: public core::TKeptBlocksAllocated<CAnimationSegmentData, 256, "animation segment holders">
{
public:
	//! Reads on-demand bytes through the reader (the container's name for the log line).
	CAnimationSegmentData(CAnimationStreamingManager* owner, const SAnimationSegment& segment, COnDemandReader& reader,
						  const char* containerName);
	CAnimationSegmentData(const CAnimationSegmentData&) = delete;
	CAnimationSegmentData& operator=(const CAnimationSegmentData&) = delete;

	void grab() { ++Count; }
	//! At 0 the holder is deleted.
	void drop();
	int getReferenceCount() const { return Count; }

	//! The checked data block, or null when it could not be read or does not hold together.
	const std::uint8_t* getData() const { return Usable ? Data : nullptr; }
	std::uint32_t getSize() const { return Size; }
	//! Bytes read from the file (0 for resident data): what the cache counts.
	std::uint32_t getLoadedSize() const { return Owned != nullptr ? Size : 0; }
	const SAnimationSegment* getSegment() const { return Segment; }
	//! A number no other segment data of the process had: views resolved in these bytes know
	//! them from bytes that later arrive at the same address.
	std::uint64_t getSerial() const { return Serial; }
	//! The manager's registry of holders went away.
	void orphan() { Owner = nullptr; }

	//! Whether the block's header and its array positions lie inside its size.
	static bool isWellFormed(const std::uint8_t* data, std::uint32_t size);

private:
	~CAnimationSegmentData();

	CAnimationStreamingManager* Owner;
	const SAnimationSegment* Segment;
	int Count = 1;
	const std::uint8_t* Data = nullptr;
	std::uint8_t* Owned = nullptr;
	std::uint32_t Size = 0;
	bool Usable = false;
	std::uint64_t Serial;
};

} // namespace collada
} // namespace lumora

#endif
