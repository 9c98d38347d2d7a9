/*
 * Reads a fixed run of big-endian fields into a record that ends up either whole or clear. File
 * and memory input both clear the old contents first and then share readFrom, which checks each
 * field and, at the first bad one, logs, frees what was read and answers false.
 */
#include "Game/States/LevelLayerInfo.h"

#include <initializer_list>

#include "IO/DataStream/BufferStream.h"
#include "IO/DataStream/EndianStream.h"
#include "IO/DataStream/FileBufferStream.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"

namespace levellayerinfo
{
constexpr int kReadMode = 1;

//! A 4-byte number, or false when fewer than four bytes are left.
bool readNumber(EndianStream& in, std::int32_t& out)
{
	if (in.BytesLeft() < 4)
		return false;
	out = in.ReadInt32();
	return true;
}

bool readText(EndianStream& in, char*& out)
{
	if (in.BytesLeft() < 4)
		return false;
	// Stored in the caller's field even on failure, so that clear can release whatever came back.
	out = in.ReadAndAllocateString();
	return !in.HasFailed();
}
} // namespace levellayerinfo

void LevelLayerInfo::clear()
{
	for (char** text : {&objectFile, &name2, &name3, &name4})
	{
		EndianStream::FreeString(*text);
		*text = nullptr;
	}
	mask = 0;
	value = 0;
}

bool LevelLayerInfo::read(const char* file)
{
	clear();
	FileBufferStream stream(file, levellayerinfo::kReadMode);
	EndianStream in(stream, EndianStream::kOrderBigEndian);
	if (in.BytesLeft() <= 0)
	{
		// No bytes can mean a missing file or an empty one; the second line is logged only if
		// report answers false.
		if (!lumora::io::CMissingDataFile::report(file, "city part layer", "the part is skipped"))
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: empty layer record; the part is skipped", file);
		return false;
	}
	return readFrom(in, file);
}

bool LevelLayerInfo::readBytes(const void* data, int size, const char* file)
{
	clear();
	BufferStream stream(1, size, const_cast<void*>(data));
	EndianStream in(stream, EndianStream::kOrderBigEndian);
	return readFrom(in, file);
}

bool LevelLayerInfo::readFrom(EndianStream& in, const char* file)
{
	std::int32_t layerMask = 0;
	// Each && stops the reading at the first failure, since later fields would be taken from the
	// wrong bytes.
	bool whole = levellayerinfo::readNumber(in, layerMask);
	whole = whole && levellayerinfo::readText(in, objectFile);
	whole = whole && levellayerinfo::readText(in, name2);
	whole = whole && levellayerinfo::readText(in, name3);
	whole = whole && levellayerinfo::readNumber(in, value);
	whole = whole && levellayerinfo::readText(in, name4);
	if (!whole)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: the layer record is cut short or damaged; the part is skipped",
								  file != nullptr ? file : "layer record");
		clear();
		return false;
	}
	mask = static_cast<std::uint32_t>(layerMask);
	return true;
}
