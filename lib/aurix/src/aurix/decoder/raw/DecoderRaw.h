#ifndef AURIX_DECODER_RAW_DECODERRAW_H
#define AURIX_DECODER_RAW_DECODERRAW_H

#include "aurix/decoder/DecoderInterface.h"

namespace aurix
{

//! Decoder type 0: interleaved PCM whose format the caller gives; the bytes pass through unchanged.
class DecoderRaw : public DecoderInterface
{
public:
	//! The format is copied; without one it stays all 0.
	explicit DecoderRaw(const PcmFormat* format);

	DecoderCursorInterface* CreateCursor(StreamCursorInterface* streamCursor) override;
	int GetDecoderType() const override { return EDT_RAW; }
	//! The `PcmFormat`.
	const void* GetDecoderParams() const override { return &Format; }

	const PcmFormat& GetFormat() const { return Format; }

private:
	PcmFormat Format;
};

} // namespace aurix

#endif
