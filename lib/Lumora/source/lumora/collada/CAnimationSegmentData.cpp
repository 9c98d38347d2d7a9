/*
 * Provides the bytes of one animation segment, either pointing at the resident block in the
 * container or reading them from the file into memory it owns. Both routes end in isWellFormed,
 * and its result decides whether getData hands the bytes out. A failed load still leaves a valid,
 * counted object without data, so callers test the data and not the holder.
 */
#include "lumora/collada/CAnimationSegmentData.h"

#include <cstring>
#include <string>

#include "lumora/collada/CAnimationStreamingManager.h"
#include "lumora/collada/COnDemandReader.h"
#include "lumora/collada/SColladaAnimation.h"
#include "lumora/os/Printer.h"
#include "memory/TrackedAllocator.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace
{
constexpr const char* kSegmentDataTag = "lib/Lumora/source/lumora/collada/CAnimationSegmentData";
constexpr int kSegmentDataKind = 2;
// Main thread only, as the manager that makes segment data.
std::uint64_t LastSerial = 0;

// Copied out, since the block promises no alignment.
std::uint32_t segmentWord(const std::uint8_t* at)
{
	std::uint32_t value;
	std::memcpy(&value, at, 4);
	return value;
}

void refuse(const char* containerName, const char* why)
{
	os::Printer::log((std::string("Animation segment of \"") + (containerName != nullptr ? containerName : "") +
					  "\" not used: " + why)
						 .c_str(),
					 ELL_WARNING);
}
} // namespace

bool CAnimationSegmentData::isWellFormed(const std::uint8_t* data, std::uint32_t size)
{
	if (data == nullptr || size < 4)
		return false;
	// The block is a word n, then n pairs of count and position, 8 bytes each. Dividing the size
	// keeps a huge n from overflowing: 20 bytes admit at most 2 pairs.
	const std::uint32_t n = segmentWord(data);
	if (n > (size - 4) / 8)
		return false;
	for (std::uint32_t k = 0; k < n; ++k)
	{
		// The position is relative to its own field, at 8 + 8k.
		const std::int64_t field = 8 + 8 * static_cast<std::int64_t>(k);
		// Signed and 64 bits wide, so a negative or large offset cannot wrap. For k = 1 the field
		// is at 16, and an offset of 4 gives 20, still accepted in a 20-byte block as the end
		// position.
		const std::int64_t start = field + static_cast<std::int32_t>(segmentWord(data + field));
		const std::int32_t count = static_cast<std::int32_t>(segmentWord(data + field - 4));
		if (count < 0 || start < 0 || start > static_cast<std::int64_t>(size))
			return false;
	}
	return true;
}

// Serials start at 1, which leaves 0 free to mean no data.
CAnimationSegmentData::CAnimationSegmentData(CAnimationStreamingManager* owner, const SAnimationSegment& segment,
											 COnDemandReader& reader, const char* containerName)
	: Owner(owner), Segment(&segment), Serial(++LastSerial)
{
	if (const std::uint8_t* resident = segment.Data.get())
	{
		// Resident blocks were reported when the container loaded; one whose position leaves the
		// container is never read.
		if (!res::File::isReadable(resident, segment.Size == 0 ? 1 : segment.Size))
			return;
		Data = resident;
		Size = segment.Size;
		Usable = isWellFormed(Data, Size);
		return;
	}
	if (!reader.hasFile())
		return; // the manager says so once per container
	const std::int64_t end = static_cast<std::int64_t>(segment.FileOffset) + segment.Size;
	// The reader takes int arguments, so offset and size must each fit in 31 bits before the casts
	// below.
	if (segment.Size == 0 || segment.FileOffset > 0x7FFFFFFFu || segment.Size > 0x7FFFFFFFu || end > reader.getFileSize())
	{
		refuse(containerName, "its offset or size lies outside the file");
		return;
	}
	Owned = static_cast<std::uint8_t*>(MemAlloc(segment.Size, kSegmentDataTag, __LINE__, kSegmentDataKind));
	Size = segment.Size;
	Data = Owned;
	// On failure Usable stays false, so getData answers null; any buffer remains owned until the
	// destructor frees it.
	if (Owned == nullptr || !reader.read(static_cast<int>(Size), static_cast<int>(segment.FileOffset), Owned))
	{
		refuse(containerName, "the file could not be read");
		return;
	}
	Usable = isWellFormed(Data, Size);
	if (!Usable)
		refuse(containerName, "its block does not hold together");
}

CAnimationSegmentData::~CAnimationSegmentData()
{
	// Owner is null once the manager has orphaned this holder.
	if (Owner != nullptr)
		Owner->forgetSegmentData(this);
	if (Owned != nullptr)
		MemFree(Owned, kSegmentDataKind);
}

void CAnimationSegmentData::drop()
{
	if (--Count == 0)
		delete this;
}

} // namespace collada
} // namespace lumora
