/*
 * Defines the stream type names and the default way to destroy cursors.
 */
#include "aurix/stream/StreamInterface.h"

namespace aurix
{

const char* const StreamTypeNames[EST_COUNT] = {"memory", "file"};

void StreamInterface::DestroyCursor(StreamCursorInterface* cursor)
{
	delete cursor;
}

} // namespace aurix
