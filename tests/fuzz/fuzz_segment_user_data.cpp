// Any bytes read as the game records stored after a batch's segment records: the first byte picks
// the byte order, the rest is read block after block, from memory and again through a file, until
// a block cannot be stepped over. What was read goes back to the level arena.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Game/LumoraExtensions/SegmentUserData.h"
#include "Game/States/LevelArena.h"
#include "lumora/io/CMemoryReadFile.h"

namespace
{
void readAll(const std::uint8_t* data, std::size_t size, bool swap, bool throughFile)
{
	std::vector<BatchSegmentInfo*> records;
	lumora::io::CMemoryReadFile file(const_cast<std::uint8_t*>(data), int(size), "segments_info.bin", false);
	std::size_t at = 0;
	for (std::uint32_t segment = 0; (throughFile ? std::size_t(file.getPos()) : at) < size; ++segment)
	{
		const segment_user_data::SReadResult read =
			throughFile ? segment_user_data::read(&file, swap, segment) : segment_user_data::read(data, size, at, swap, segment);
		if (read.Record != nullptr)
			records.push_back(read.Record);
		if (!read.InStep)
			break;
	}
	for (BatchSegmentInfo* record : records)
		segment_user_data::release(record);
	LevelArena::reset();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size == 0)
		return 0;
	const bool swap = (data[0] & 1) != 0;
	readAll(data + 1, size - 1, swap, false);
	readAll(data + 1, size - 1, swap, true);
	return 0;
}
