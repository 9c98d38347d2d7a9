/*
 * Parses the container once, on the first cursor with a stream, and looks up states by name.
 */
#include "aurix/decoder/native/DecoderNative.h"

#include "aurix/decoder/native/DecoderNativeCursor.h"
#include "aurix/decoder/native/NativeContainerReader.h"

namespace aurix
{

DecoderCursorInterface* DecoderNative::CreateCursor(StreamCursorInterface* streamCursor)
{
	if (streamCursor)
		Parse(streamCursor);
	return new DecoderNativeCursor(this, streamCursor);
}

void DecoderNative::Parse(StreamCursorInterface* streamCursor)
{
	if (!NeedParse || !streamCursor)
		return;
	// Cleared before reading, so a container that fails to parse is not tried again by later
	// cursors.
	NeedParse = false;
	NativeContainerReader reader(Tables, Playlists);
	reader.Read(streamCursor);
}

std::int32_t DecoderNative::FindState(const char* name) const
{
	if (!name)
		return -1;
	auto it = Tables.stateNames.find(AurixString(name));
	return it == Tables.stateNames.end() ? -1 : it->second;
}

} // namespace aurix
