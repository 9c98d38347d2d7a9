// Decodes fuzzed bytes as Vorbis or Musepack (first byte chooses) from a memory stream, looping
// once across the end, so the reader functions given to the libraries stay inside the bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "aurix/decoder/AurixFactories.h"
#include "aurix/decoder/DecoderInterface.h"
#include "aurix/stream/StreamMemoryBuffer.h"

using namespace aurix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size < 1 || size > (1u << 20))
		return 0;
	const int type = (data[0] & 1) ? EDT_MUSEPACK : EDT_VORBIS;
	MemoryStreamDesc desc{data + 1, (std::int32_t)(size - 1), false};
	StreamMemoryBuffer stream(&desc);
	DecoderInterface* decoder = CreateDecoder(type, nullptr);
	StreamCursorInterface* streamCursor = stream.CreateCursor();
	DecoderCursorInterface* cursor = decoder->CreateCursor(streamCursor);
	std::vector<std::uint8_t> buffer(8192);
	cursor->SetLoop((data[0] & 2) != 0);
	for (int i = 0; i < 64 && cursor->HasData(); ++i)
		if (cursor->Decode(buffer.data(), (int)buffer.size()) <= 0)
			break;
	decoder->DestroyCursor(cursor);
	delete decoder;
	stream.DestroyCursor(streamCursor);
	return 0;
}
