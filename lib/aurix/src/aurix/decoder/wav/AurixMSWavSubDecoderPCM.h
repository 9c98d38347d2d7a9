#ifndef AURIX_DECODER_WAV_AURIXMSWAVSUBDECODERPCM_H
#define AURIX_DECODER_WAV_AURIXMSWAVSUBDECODERPCM_H

#include "aurix/decoder/wav/AurixMSWavSubDecoder.h"

namespace aurix
{

//! Linear PCM, delivered as stored (8-bit stays 8-bit), from all data chunks back to back. A
//! frame is block align bytes in the file; when the block align pads the samples, only
//! channels × bytes per sample of each frame are handed out. Each chunk is read in whole frames;
//! a trailing partial frame of a chunk is skipped.
class AurixMSWavSubDecoderPCM : public AurixMSWavSubDecoder
{
public:
	//! The header must have passed `IsPlayable`; positions on the first chunk.
	AurixMSWavSubDecoderPCM(StreamCursorInterface* streamCursor, const WavHeader* header);
	~AurixMSWavSubDecoderPCM() override;

	//! Whole frames only; a looping sound fills the request across its end in one call.
	std::int32_t Decode(void* buffer, std::int32_t bytes) override;
	//! Any frame up to the total, across chunks.
	int Seek(std::int32_t frame) override;
	//! While frames remain; always while looping.
	bool HasData() override;

	//! True for a format this sub-decoder can play without dividing by zero: 1 or more channels,
	//! 8, 16, 24 or 32 bits, block align at least channels × bytes per sample.
	static bool IsPlayable(const WavHeader& header);

private:
	std::int32_t usableSize(int chunk) const;
	bool nextChunk();
	//! Reads up to `frames` file frames of the current chunk into `out` without their padding.
	std::int32_t readFrames(std::uint8_t* out, std::int32_t frames);

	std::int32_t BlockAlign;   // bytes of a frame in the file
	std::int32_t FrameBytes;   // bytes of a frame handed out
	std::uint8_t* Padded = nullptr; // room for whole padded frames, when the file pads them
	std::int32_t PaddedBytes = 0;
};

} // namespace aurix

#endif
