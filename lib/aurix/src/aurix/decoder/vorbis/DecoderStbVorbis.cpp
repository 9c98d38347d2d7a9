/*
 * Makes Vorbis cursors, handing each one this decoder and its stream cursor.
 */
#include "aurix/decoder/vorbis/DecoderStbVorbis.h"

#include "aurix/decoder/vorbis/DecoderStbVorbisCursor.h"

namespace aurix
{

DecoderCursorInterface* DecoderStbVorbis::CreateCursor(StreamCursorInterface* streamCursor)
{
	return new DecoderStbVorbisCursor(this, streamCursor);
}

} // namespace aurix
