// Parses fuzzed bytes as an "ArxN" interactive-music container and plays it through two cursors
// with state requests drawn from the bytes themselves, rewinds included, so every count, stride
// and index the reader and the playback trust shows up as an over-read, a division by zero or a
// playback that never ends.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "aurix/decoder/native/DecoderNative.h"
#include "aurix/decoder/native/DecoderNativeCursor.h"
#include "aurix/stream/StreamMemoryBuffer.h"

using namespace aurix;

namespace
{

//! A small generator seeded from the input, for the requests and buffer sizes.
struct Draw
{
	std::uint32_t state;
	std::uint32_t next(std::uint32_t range)
	{
		state = state * 1103515245u + 12345u;
		return range ? (state >> 8) % range : 0;
	}
};

void play(DecoderNativeCursor* cursor, Draw& draw, int states)
{
	std::vector<std::uint8_t> buffer(8192);
	for (int call = 0; call < 48 && cursor->HasData(); ++call)
	{
		if (draw.next(4) == 0)
			cursor->PostStateRequest((std::int32_t)draw.next((std::uint32_t)states + 2) - 1);
		if (draw.next(16) == 0)
			cursor->Rewind();
		if (draw.next(16) == 0)
			cursor->SetLoop(draw.next(2) != 0);
		cursor->Decode(buffer.data(), 1 + (int)draw.next((std::uint32_t)buffer.size()));
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 20))
		return 0;
	MemoryStreamDesc desc{data, (std::int32_t)size, false};
	StreamMemoryBuffer stream(&desc);
	DecoderNative decoder;
	StreamCursorInterface* first = stream.CreateCursor();
	StreamCursorInterface* second = stream.CreateCursor();
	auto* a = static_cast<DecoderNativeCursor*>(decoder.CreateCursor(first));
	auto* b = static_cast<DecoderNativeCursor*>(decoder.CreateCursor(second));
	Draw draw{(std::uint32_t)size * 2654435761u + (size ? data[size - 1] : 0u)};
	const int states = (int)decoder.GetTables().statePlaylists.size();
	play(a, draw, states);
	b->PostStateRequest("state1");
	play(b, draw, states);
	decoder.DestroyCursor(a);
	decoder.DestroyCursor(b);
	stream.DestroyCursor(first);
	stream.DestroyCursor(second);
	return 0;
}
