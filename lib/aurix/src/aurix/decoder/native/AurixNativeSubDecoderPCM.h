#ifndef AURIX_DECODER_NATIVE_AURIXNATIVESUBDECODERPCM_H
#define AURIX_DECODER_NATIVE_AURIXNATIVESUBDECODERPCM_H

#include "aurix/decoder/native/AurixNativeSubDecoder.h"

namespace aurix
{

//! Segments of 16-bit linear PCM, read in whole frames of block align bytes straight from the
//! stream.
class AurixNativeSubDecoderPCM : public AurixNativeSubDecoder
{
public:
	using AurixNativeSubDecoder::AurixNativeSubDecoder;

protected:
	void PrepareVoice(NativeVoice&) override {}
	std::int32_t ReadFrames(NativeVoice& voice, std::int16_t* out, std::int32_t frames) override;
	std::int32_t FrameToByte(std::int32_t frame) const override { return frame * BlockAlign; }
	std::int32_t TakeSlot() override { return -1; }
	void ReleaseSlot(std::int32_t) override {}
};

} // namespace aurix

#endif
