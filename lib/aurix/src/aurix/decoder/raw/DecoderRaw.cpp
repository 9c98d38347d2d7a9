/*
 * Keeps a copy of the caller's PCM format and makes the cursors that read with it.
 */
#include "aurix/decoder/raw/DecoderRaw.h"

#include "aurix/decoder/raw/DecoderRawCursor.h"

namespace aurix
{

DecoderRaw::DecoderRaw(const PcmFormat* format)
{
	if (format)
		Format = *format;
}

DecoderCursorInterface* DecoderRaw::CreateCursor(StreamCursorInterface* streamCursor)
{
	return new DecoderRawCursor(this, streamCursor);
}

} // namespace aurix
