#ifndef AURIX_DECODER_WAV_AURIXMSWAVSUBDECODERIMAADPCM_H
#define AURIX_DECODER_WAV_AURIXMSWAVSUBDECODERIMAADPCM_H

#include "aurix/decoder/wav/AurixMSWavSubDecoder.h"
#include "aurix/decoder/wav/ImaAdpcm.h"

namespace aurix
{

//! IMA ADPCM (tag 17) from the first data chunk, decoded a block at a time into 16-bit PCM.
//! The length is the "fact" chunk's sample count: without one the sound has 0 frames. More than
//! 8 channels, a block align too small for the channel headers, or no memory also give 0 frames.
class AurixMSWavSubDecoderIMAADPCM : public AurixMSWavSubDecoder
{
public:
	AurixMSWavSubDecoderIMAADPCM(StreamCursorInterface* streamCursor, const WavHeader* header);
	~AurixMSWavSubDecoderIMAADPCM() override;

	//! Whole frames; a looping sound fills the request across its end.
	std::int32_t Decode(void* buffer, std::int32_t bytes) override;
	//! Any frame below the total: seeks to its block and skips into it.
	int Seek(std::int32_t frame) override;
	//! While frames remain; always while looping.
	bool HasData() override;

	std::int32_t GetSamplesPerBlock() const { return SamplesPerBlock; }

	//! Most channels a block may carry.
	static constexpr int kMaxChannels = 8;

private:
	bool decodeBlock(std::int32_t blockStartFrame);

	ImaChannelState States[kMaxChannels];
	std::int16_t* Decoded = nullptr; // block align × 4 bytes
	std::int32_t SamplesPerBlock = 0;
	std::int32_t DataConsumed = 0;
	std::int32_t DataStart = 0;
	std::int32_t DataSize = 0;
	std::int32_t FramesDecoded = 0;
	std::int32_t FramesHandedOut = 0;
	std::uint8_t* BlockBuffer = nullptr; // block align bytes
	std::int32_t BlockAlign = 0;
};

} // namespace aurix

#endif
