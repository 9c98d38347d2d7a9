// Decodes fuzzed bytes as a WAV file from a memory stream: parsing, both sample formats, seeks and
// looping, so any read past the bytes or a decode that never ends shows up.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "aurix/decoder/wav/DecoderMSWav.h"
#include "aurix/stream/StreamMemoryBuffer.h"

using namespace aurix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 20))
		return 0;
	MemoryStreamDesc desc{data, (std::int32_t)size, false};
	StreamMemoryBuffer stream(&desc);
	DecoderMSWav decoder;
	StreamCursorInterface* first = stream.CreateCursor();
	StreamCursorInterface* second = stream.CreateCursor();
	DecoderCursorInterface* a = decoder.CreateCursor(first);
	DecoderCursorInterface* b = decoder.CreateCursor(second);
	std::vector<std::uint8_t> buffer(4099);
	for (int i = 0; i < 256 && a->HasData(); ++i)
		if (a->Decode(buffer.data(), (int)buffer.size()) <= 0)
			break;
	const std::int32_t frames = a->GetFormat().totalFrames;
	b->Seek(frames / 2);
	b->SetLoop(true);
	for (int i = 0; i < 8; ++i)
		b->Decode(buffer.data(), 1 + (int)(size % buffer.size()));
	decoder.DestroyCursor(a);
	decoder.DestroyCursor(b);
	stream.DestroyCursor(first);
	stream.DestroyCursor(second);
	return 0;
}
