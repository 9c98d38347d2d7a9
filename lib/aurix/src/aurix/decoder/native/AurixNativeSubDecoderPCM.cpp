/*
 * Reads PCM frames straight from the stream cursor that all voices share, moving the voice on by
 * what was read.
 */
#include "aurix/decoder/native/AurixNativeSubDecoderPCM.h"

#include <algorithm>

#include "aurix/stream/StreamInterface.h"

namespace aurix
{

std::int32_t AurixNativeSubDecoderPCM::ReadFrames(NativeVoice& voice, std::int16_t* out, std::int32_t frames)
{
	const NativeSegment& segment = segmentOf(voice);
	const std::int64_t available = segment.size / BlockAlign - (std::int64_t)voice.framePosition;
	const std::int32_t wanted = (std::int32_t)std::min<std::int64_t>(frames, available);
	if (wanted < 1 || voice.framePosition < 0)
		return 0;
	const std::int64_t at = (std::int64_t)DataOffset + segment.offset + (std::int64_t)voice.framePosition * BlockAlign;
	// Another voice may have moved the cursor, so its position is checked; consecutive reads need
	// no seek.
	if (at > INT32_MAX || (StreamCursor->Tell() != at && StreamCursor->Seek((std::int32_t)at, 0) != 0))
		return 0;
	// Division drops a trailing partial frame.
	const std::int32_t got = StreamCursor->Read(out, wanted * BlockAlign) / BlockAlign;
	PositionVoice(voice, voice.framePosition + got);
	return got;
}

} // namespace aurix
