// Any bytes as one generated record of every kind of field, read through the checked reader over
// an endian stream in both byte orders (the first byte picks the order and whether the stream can
// tell its size), and through the checked reader over a game file. A record read whole took
// exactly its fields' bytes; a refused one is cleared, holds no block and read nothing past the
// bytes given.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Generated/EndianRecordReader.h"
#include "Generated/RecordArray.h"
#include "Generated/RecordReader.h"
#include "IO/DataStream/BufferStream.h"
#include "IO/DataStream/EndianStream.h"
#include "game/scripts/support/MemoryGameFile.h"
#include "memory/TrackedAllocator.h"

namespace
{
constexpr const char* kTag = "tests/fuzz/fuzz_generated_record.cpp";

class UnsizedRecordStream : public BufferStream
{
public:
	UnsizedRecordStream(int size, void* data) : BufferStream(1, size, data) {}
	std::int64_t BytesLeft() override { return -1; }
};

std::uint32_t liveRecordBlocks()
{
	SMemStats stats{};
	MemGetStats(&stats);
	return stats.liveBlocks;
}

// bool, int32, float, string, int32 array, float array, string.
struct SFuzzStruct
{
	bool flag = false;
	std::int32_t id = 0;
	float ratio = 0.0f;
	char* first = nullptr;
	SRecordArray<std::int32_t> ints;
	SRecordArray<float> floats;
	char* second = nullptr;
};

void releaseFuzzStruct(SFuzzStruct& s)
{
	EndianStream::FreeString(s.first);
	EndianStream::FreeString(s.second);
	s.first = s.second = nullptr;
	releaseRecordArray(s.ints);
	releaseRecordArray(s.floats);
}

// The least a whole record takes: a byte, two scalars, two lengths and two counts.
constexpr int kFuzzStructMinBytes = 1 + 6 * 4;

void readStyleTwo(const std::uint8_t* data, std::size_t size, int order, bool sized)
{
	std::vector<std::uint8_t> copy(data, data + size);
	BufferStream sizedStream(1, int(size), copy.data());
	UnsizedRecordStream unsizedStream(int(size), copy.data());
	DataStream& inner = sized ? static_cast<DataStream&>(sizedStream) : unsizedStream;
	EndianStream stream(inner, order);
	CEndianRecordReader in(stream, "fuzz.gmap");
	const std::uint32_t before = liveRecordBlocks();
	SFuzzStruct s;
	in.readBool(s.flag);
	in.readInt32(s.id);
	in.readFloat(s.ratio);
	in.readString(s.first);
	readRecordArray(in, s.ints, kTag, __LINE__);
	readRecordArray(in, s.floats, kTag, __LINE__);
	in.readString(s.second);
	if (stream.Tell() > int(size) || s.first == nullptr || s.second == nullptr)
		__builtin_trap();
	if (!in.failed() && (stream.Tell() < kFuzzStructMinBytes + int(4 * (s.ints.count + s.floats.count))))
		__builtin_trap();
	releaseFuzzStruct(s);
	if (liveRecordBlocks() != before)
		__builtin_trap();
}

class FuzzRecord
{
public:
	virtual ~FuzzRecord() { FuzzRecord::clear(); }
	virtual void clear()
	{
		releaseRecordString(name);
		releaseRecordArray(bytes);
		releaseRecordArray(ints);
	}
	virtual bool read(CRecordReader& in)
	{
		in.readUInt8(flag);
		in.readInt32(id);
		in.readFloat(ratio);
		in.readString(name, kTag, __LINE__);
		readRecordArray(in, bytes, kTag, __LINE__);
		readRecordArray(in, ints, kTag, __LINE__);
		if (!in.failed())
			return true;
		clear();
		return false;
	}
	std::uint8_t flag = 0;
	std::int32_t id = 0;
	float ratio = 0.0f;
	SRecordString name;
	SRecordArray<std::uint8_t> bytes;
	SRecordArray<std::int32_t> ints;
};

void readStyleOne(const std::uint8_t* data, std::size_t size)
{
	MemoryGameFile file(std::string(reinterpret_cast<const char*>(data), size));
	CRecordReader in(file, "fuzz.pyarray");
	const std::uint32_t before = liveRecordBlocks();
	{
		SRecordList<FuzzRecord> list;
		const bool whole = readRecordList(in, list, kTag, __LINE__, 17);
		if (file.Tell() > std::int64_t(size))
			__builtin_trap();
		for (std::uint32_t i = 0; whole && i < list.count; ++i)
		{
			const FuzzRecord& r = list.items[i];
			if (r.name.text == nullptr || r.name.text[r.name.length] != '\0')
				__builtin_trap();
		}
		releaseRecordList(list);
	}
	if (liveRecordBlocks() != before)
		__builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size < 1 || size > (1u << 16))
		return 0;
	const int order = data[0] & 1;
	const bool sized = (data[0] & 2) == 0;
	readStyleTwo(data + 1, size - 1, order, sized);
	readStyleTwo(data + 1, size - 1, 1 - order, sized);
	readStyleOne(data + 1, size - 1);
	return 0;
}
