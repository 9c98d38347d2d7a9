#ifndef AURIX_DECODER_WAV_AURIXMSWAVSUBDECODER_H
#define AURIX_DECODER_WAV_AURIXMSWAVSUBDECODER_H

#include <cstdint>

#include "aurix/core/AurixObject.h"

namespace aurix
{

class StreamCursorInterface;
struct WavHeader;

//! The sample-format part of a WAV cursor: reading, looping and seeking over the data chunks. Each
//! sub-decoder keeps its own chunk and position; the shared header is only read.
class AurixMSWavSubDecoder : public AurixObject
{
public:
	AurixMSWavSubDecoder(StreamCursorInterface* streamCursor, const WavHeader* header);
	virtual ~AurixMSWavSubDecoder() = default;

	//! Bytes written.
	virtual std::int32_t Decode(void* buffer, std::int32_t bytes) = 0;
	//! 0, or -1 when the frame cannot be reached.
	virtual int Seek(std::int32_t frame) = 0;
	virtual bool HasData() = 0;

	void SetLoop(bool loop) { Loop = loop; }
	std::int32_t GetChannels() const { return Channels; }
	std::int32_t GetSampleRate() const { return SampleRate; }
	std::int32_t GetBitsPerSample() const { return BitsPerSample; }
	std::int32_t GetTotalFrames() const { return TotalFrames; }
	std::int32_t GetFramePosition() const { return FramePosition; }

protected:
	//! Moves to the next data chunk (the first with none) and seeks the stream to its body; with
	//! none left the current chunk becomes none and its size 0. False then.
	bool NextChunk();

	StreamCursorInterface* StreamCursor;
	const WavHeader* Header;
	int CurrentChunk = -1; // index into the header's chunks, -1: none
	std::int32_t Channels = 0;
	std::int32_t SampleRate = 0;
	std::int32_t BitsPerSample = 0;
	std::int32_t TotalFrames = 0;
	std::int32_t ChunkConsumed = 0;
	std::int32_t FramePosition = 0;
	bool Loop = false;
	std::int32_t ChunkSize = 0;
};

} // namespace aurix

#endif
