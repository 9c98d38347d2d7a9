#include "aurix/decoder/musepack/DecoderMPC8.h"

#include "aurix/decoder/musepack/DecoderMPC8Cursor.h"

namespace aurix
{

DecoderMPC8::DecoderMPC8(const MPC8DecoderParams* params) : SampleRateOverride(params ? params->sampleRateOverride : -1)
{
}

DecoderCursorInterface* DecoderMPC8::CreateCursor(StreamCursorInterface* streamCursor)
{
	return new DecoderMPC8Cursor(this, streamCursor);
}

} // namespace aurix
