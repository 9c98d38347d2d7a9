#ifndef AURIX_DECODER_MUSEPACK_DECODERMPC8_H
#define AURIX_DECODER_MUSEPACK_DECODERMPC8_H

#include "aurix/decoder/DecoderInterface.h"

namespace aurix
{

//! What the Musepack decoder factory may take: a positive rate replaces the file's sample rate.
struct MPC8DecoderParams
{
	std::int32_t sampleRateOverride = 0;
};

//! Decoder type 3: Musepack SV8 through libmpcdec's demultiplexer, reading the cursor's stream cursor.
class DecoderMPC8 : public DecoderInterface
{
public:
	//! Without parameters the override is -1 (the file's rate is reported).
	explicit DecoderMPC8(const MPC8DecoderParams* params);

	DecoderCursorInterface* CreateCursor(StreamCursorInterface* streamCursor) override;
	int GetDecoderType() const override { return EDT_MUSEPACK; }

	std::int32_t GetSampleRateOverride() const { return SampleRateOverride; }

private:
	std::int32_t SampleRateOverride;
};

} // namespace aurix

#endif
