#include "aurix/decoder/DecoderInterface.h"

namespace aurix
{

const char* const DecoderTypeNames[EDT_COUNT] = {"raw", "wav", "vorbis", "musepack", "native"};

void DecoderInterface::DestroyCursor(DecoderCursorInterface* cursor)
{
	delete cursor;
}

std::int32_t DecoderCursorInterface::DecodeInPlace(void** buffer, std::int32_t bytes)
{
	return buffer ? Decode(*buffer, bytes) : 0;
}

} // namespace aurix
