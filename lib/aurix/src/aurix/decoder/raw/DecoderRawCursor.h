#ifndef AURIX_DECODER_RAW_DECODERRAWCURSOR_H
#define AURIX_DECODER_RAW_DECODERRAWCURSOR_H

#include "aurix/decoder/DecoderInterface.h"

namespace aurix
{

class DecoderRaw;

//! Copies stream bytes as they are; looping wraps the stream cursor to 0 at its end.
class DecoderRawCursor : public DecoderCursorInterface
{
public:
	DecoderRawCursor(DecoderRaw* decoder, StreamCursorInterface* streamCursor);

	//! Reads until the request is met or the stream gives nothing (no block alignment).
	std::int32_t Decode(void* buffer, std::int32_t bytes) override;
	//! A pointer into the stream when it supports pointers, else `Decode`.
	std::int32_t DecodeInPlace(void** buffer, std::int32_t bytes) override;
	//! The stream cursor is not at its end.
	bool HasData() override;
	//! Any frame up to the total; the stream's own seek result is not reported.
	int Seek(std::int32_t frame) override;
	int SupportsPointer() const override;

private:
	void wrapIfLooping();
};

} // namespace aurix

#endif
