#ifndef KESTRANE_GAME_LUMORAEXTENSIONS_SEGMENTUSERDATA_H
#define KESTRANE_GAME_LUMORAEXTENSIONS_SEGMENTUSERDATA_H

#include <cstdint>
#include <vector>

struct BatchSegmentInfo;

namespace lumora::io
{
class IReadFile;
class IWriteFile;
} // namespace lumora::io

//! The stored form of a segment's game record, one block after each segment record of a batch
//! container, in the container's byte order: presence byte, type (u16), linked segment id (u32,
//! 0 none), collision presence and block, entry presence, count (u16) and entries of 9 bytes.
//! Flags are written 0xFF for true and read true when nonzero.
namespace segment_user_data
{

//! The block of a record (one 0 byte for none) appended to out.
void write(const BatchSegmentInfo* record, std::vector<std::uint8_t>& out, bool swap);
//! The same, through a file; false when it did not take every byte.
bool write(const BatchSegmentInfo* record, lumora::io::IWriteFile* file, bool swap);

//! What a read gave: the record (null for an absent one or one that was skipped) and whether the
//! stream is still in step (false: the block ran past the data or cannot be stepped over).
struct SReadResult
{
	BatchSegmentInfo* Record = nullptr;
	bool InStep = true;
};

//! Reads one block from bytes[at, size), advancing at. Records, collisions and bodies come from
//! the level arena. A polygon of other than 3 or 4 corners, an unknown shape kind or a shape the
//! physics layer would refuse loses its collision; a block that runs past the data leaves no
//! record and reports InStep false. Each such case logs a line naming the segment.
SReadResult read(const std::uint8_t* bytes, std::size_t size, std::size_t& at, bool swap, std::uint32_t segmentId);
//! The same, from a file's position on; only the bytes of the block are consumed.
SReadResult read(lumora::io::IReadFile* file, bool swap, std::uint32_t segmentId);

//! Releases what read made (a record outside the arena's pools with its collision).
void release(BatchSegmentInfo* record);

} // namespace segment_user_data

#endif
