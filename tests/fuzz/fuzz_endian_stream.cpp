// Any bytes read by the game's typed reader in both byte orders: the first byte picks the order and
// whether the inner stream can tell its size; after it, each step takes an operation byte from the
// stream itself, so lengths, skips and texts all come from the fuzzed bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "IO/DataStream/BufferStream.h"
#include "IO/DataStream/EndianStream.h"

namespace
{

//! A memory stream that cannot tell how much is left, as a pipe or socket would answer.
class UnsizedStream : public BufferStream
{
public:
	UnsizedStream(int size, void* data) : BufferStream(1, size, data) {}
	std::int64_t BytesLeft() override { return -1; }
};

void readAll(EndianStream& in, std::size_t size)
{
	// Every step consumes at least one byte or stops, so this ends well within the bound.
	for (std::size_t step = 0; step <= size && in.BytesLeft() != 0 && !in.HasFailed(); ++step)
	{
		const int before = in.Tell();
		switch (std::uint8_t(in.ReadInt8()) % 8)
		{
		case 0: in.ReadInt32(); break;
		case 1: in.ReadUInt32(); break;
		case 2: in.PeekInt32(); break;
		case 3: in.ReadBool(); break;
		case 4: in.Skip(in.ReadInt8()); break;
		case 5: in.Seek(in.ReadInt32(), std::uint8_t(in.ReadInt8()) % 3); break;
		default:
		{
			char* text = in.ReadAndAllocateString();
			if (text == nullptr)
				__builtin_trap();
			(void)std::strlen(text);
			EndianStream::FreeString(text);
			break;
		}
		}
		// A seek may move back; never loop on the same bytes.
		if (in.Tell() <= before)
			break;
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size < 1 || size > (1u << 20))
		return 0;
	const int order = data[0] & 1;
	// An exact copy, so a read one past the end shows under the sanitizers.
	std::vector<std::uint8_t> bytes(data + 1, data + size);
	void* memory = bytes.empty() ? nullptr : bytes.data();
	if (data[0] & 2)
	{
		// Unsized: a text may ask for up to the unchecked limit, so keep those runs rare and short.
		if (bytes.size() > 64)
			return 0;
		UnsizedStream inner(int(bytes.size()), memory);
		EndianStream in(inner, order);
		readAll(in, bytes.size());
		return 0;
	}
	BufferStream inner(1, int(bytes.size()), memory);
	EndianStream in(inner, order);
	readAll(in, bytes.size());
	return 0;
}
