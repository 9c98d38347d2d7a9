/*
 * Takes the format from the parsed header and steps through its data chunks in order.
 */
#include "aurix/decoder/wav/AurixMSWavSubDecoder.h"

#include "aurix/decoder/wav/WavHeader.h"
#include "aurix/stream/StreamInterface.h"

namespace aurix
{

AurixMSWavSubDecoder::AurixMSWavSubDecoder(StreamCursorInterface* streamCursor, const WavHeader* header)
	: StreamCursor(streamCursor), Header(header)
{
	Channels = header->channels;
	// The header's rate can exceed the signed field, so it is capped.
	SampleRate = (std::int32_t)(header->sampleRate > INT32_MAX ? INT32_MAX : header->sampleRate);
	BitsPerSample = header->bitsPerSample;
}

bool AurixMSWavSubDecoder::NextChunk()
{
	const int next = CurrentChunk + 1;
	if (next >= (int)Header->dataChunks.size())
	{
		// With no current chunk, the next call starts again at the first one.
		CurrentChunk = -1;
		ChunkSize = 0;
		ChunkConsumed = 0;
		return false;
	}
	CurrentChunk = next;
	const WavDataChunk& chunk = Header->dataChunks[next];
	// Skips the 8-byte RIFF chunk header, its id and size.
	StreamCursor->Seek(chunk.offset + 8, 0);
	ChunkSize = chunk.size;
	ChunkConsumed = 0;
	return true;
}

} // namespace aurix
