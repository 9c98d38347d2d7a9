/*
 * Reads the chunk structure of a WAV stream into Header and creates the cursors that play from it.
 * CreateCursor runs Parse before the first cursor that has a stream, since the cursor picks its
 * sub-decoder from the finished Header. Cursors keep referring to that Header, so the decoder must
 * outlive them. Parse moves the given stream about and then returns it to its earlier position.
 */
#include "aurix/decoder/wav/DecoderMSWav.h"

#include <cstring>

#include "aurix/decoder/wav/DecoderMSWavCursor.h"
#include "aurix/stream/StreamInterface.h"

namespace aurix
{

namespace
{

// Builds the value byte by byte, so neither the host's byte order nor the pointer's alignment
// matters.
std::uint32_t le32(const std::uint8_t* p)
{
	return (std::uint32_t)p[0] | ((std::uint32_t)p[1] << 8) | ((std::uint32_t)p[2] << 16) | ((std::uint32_t)p[3] << 24);
}

std::uint16_t le16(const std::uint8_t* p)
{
	return (std::uint16_t)(p[0] | (p[1] << 8));
}

// Sizes above INT32_MAX are refused, as the cast would turn them into a backward seek.
bool skip(StreamCursorInterface* cursor, std::uint32_t bytes)
{
	return bytes == 0 || (bytes <= INT32_MAX && cursor->Seek((std::int32_t)bytes, 1) == 0);
}

//! One past the last byte of the stream, or INT32_MAX when it cannot be found.
std::int64_t streamEnd(StreamCursorInterface* cursor)
{
	if (cursor->Seek(0, 2) == 0)
	{
		// Tell after a seek to the end is taken as the index of the last byte, hence the 1 added
		// below.
		const std::int32_t last = cursor->Tell();
		if (last >= 0)
			return (std::int64_t)last + 1;
	}
	return INT32_MAX;
}

} // namespace

DecoderCursorInterface* DecoderMSWav::CreateCursor(StreamCursorInterface* streamCursor)
{
	if (NeedParse && streamCursor)
		Parse(streamCursor);
	return new DecoderMSWavCursor(this, streamCursor);
}

void DecoderMSWav::Parse(StreamCursorInterface* cursor)
{
	// Cleared before anything can fail, so CreateCursor does not repeat a failed parse for later
	// cursors.
	NeedParse = false;
	const std::int32_t saved = cursor->Tell();
	const std::int64_t end = streamEnd(cursor);
	if (cursor->Seek(0, 0) != 0)
		return;

	bool first = true;
	while (!cursor->IsEnd())
	{
		std::int32_t position = cursor->Tell();
		if (position < 0)
			break;
		// A data chunk at 36 with 5 bytes ends at 49, so the next header is read from 50.
		if ((position & 1) && !skip(cursor, 1)) // chunks are word-aligned
			break;
		position = cursor->Tell();
		std::uint8_t chunk[8];
		if (cursor->Read(chunk, 8) != 8)
			break;
		const std::uint32_t size = le32(chunk + 4);
		const std::int64_t body = (std::int64_t)position + 8;
		bool ok = true;

		if (std::memcmp(chunk, "RIFF", 4) == 0)
		{
			std::memcpy(Header.riffId, chunk, 4);
			Header.riffSize = (std::int32_t)size;
			// Only the form type is consumed, not the RIFF body, so the loop goes on to the chunks
			// nested inside it.
			ok = cursor->Read(Header.formType, 4) == 4;
		}
		else if (std::memcmp(chunk, "fmt ", 4) == 0)
		{
			std::memcpy(Header.fmtId, chunk, 4);
			Header.fmtSize = (std::int32_t)size;
			std::uint8_t fields[16] = {};
			// A short chunk leaves the missing fields at zero; of a longer one, such as 20 bytes,
			// the extra 4 are skipped.
			const std::int32_t want = size < 16 ? (std::int32_t)size : 16;
			ok = cursor->Read(fields, want) == want;
			Header.formatTag = le16(fields);
			Header.channels = le16(fields + 2);
			Header.sampleRate = le32(fields + 4);
			Header.byteRate = le32(fields + 8);
			Header.blockAlign = le16(fields + 12);
			Header.bitsPerSample = le16(fields + 14);
			ok = ok && skip(cursor, size - (std::uint32_t)want);
		}
		else if (std::memcmp(chunk, "fact", 4) == 0)
		{
			std::memcpy(Header.factId, chunk, 4);
			Header.factSize = (std::int32_t)size;
			std::uint8_t count[4] = {};
			const std::int32_t want = size < 4 ? (std::int32_t)size : 4;
			ok = cursor->Read(count, want) == want && skip(cursor, size - (std::uint32_t)want);
			Header.factSamples = le32(count);
		}
		else if (std::memcmp(chunk, "data", 4) == 0)
		{
			std::memcpy(Header.dataId, chunk, 4);
			Header.dataSize = (std::int32_t)size;
			// A truncated file keeps the bytes it has, so the frame count matches what can be read.
			WavDataChunk entry;
			entry.offset = position;
			// If the stream ends at 1000 and the body starts at 44, a declared size of 5000 is cut
			// to 956. The mismatch with the declared size then ends the walk.
			entry.size = (std::int32_t)(size < end - body ? size : (end > body ? end - body : 0));
			Header.dataChunks.push_back(entry);
			ok = (std::uint32_t)entry.size == size && skip(cursor, size);
		}
		else
		{
			ok = skip(cursor, size);
		}

		// A stream that does not open with RIFF is given up after one chunk; riffId stays blank,
		// so isRiffWave answers false.
		if (!ok || (first && std::memcmp(chunk, "RIFF", 4) != 0))
			break;
		first = false;
	}
	if (saved >= 0)
		cursor->Seek(saved, 0);
}

} // namespace aurix
