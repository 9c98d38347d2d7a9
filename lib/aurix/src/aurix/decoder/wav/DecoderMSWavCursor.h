#ifndef AURIX_DECODER_WAV_DECODERMSWAVCURSOR_H
#define AURIX_DECODER_WAV_DECODERMSWAVCURSOR_H

#include "aurix/decoder/DecoderInterface.h"

namespace aurix
{

class AurixMSWavSubDecoder;
class DecoderMSWav;

//! A playing WAV sound: forwards to its PCM or IMA ADPCM sub-decoder; without one (not RIFF
//! WAVE, another format, an unplayable format) its format is all 0 and it plays nothing.
class DecoderMSWavCursor : public DecoderCursorInterface
{
public:
	DecoderMSWavCursor(DecoderMSWav* decoder, StreamCursorInterface* streamCursor);
	~DecoderMSWavCursor() override;

	DecoderMSWavCursor(const DecoderMSWavCursor&) = delete;
	DecoderMSWavCursor& operator=(const DecoderMSWavCursor&) = delete;

	std::int32_t Decode(void* buffer, std::int32_t bytes) override;
	bool HasData() override;
	int Seek(std::int32_t frame) override;
	void SetLoop(bool loop) override;

	AurixMSWavSubDecoder* GetSubDecoder() const { return SubDecoder; }

private:
	AurixMSWavSubDecoder* SubDecoder = nullptr;
};

} // namespace aurix

#endif
