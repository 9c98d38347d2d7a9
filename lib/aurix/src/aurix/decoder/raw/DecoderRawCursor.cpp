/*
 * Hands PCM bytes from the stream cursor to the caller, by copy or by pointer, and rewinds the
 * stream at its end while looping. The playing position lives in the stream cursor alone.
 */
#include "aurix/decoder/raw/DecoderRawCursor.h"

#include "aurix/decoder/raw/DecoderRaw.h"
#include "aurix/stream/StreamInterface.h"

namespace aurix
{

DecoderRawCursor::DecoderRawCursor(DecoderRaw* decoder, StreamCursorInterface* streamCursor)
	: DecoderCursorInterface(decoder, streamCursor)
{
	Format = decoder->GetFormat();
}

void DecoderRawCursor::wrapIfLooping()
{
	if (Loop && StreamCursor->IsEnd())
		StreamCursor->Seek(0, 0);
}

std::int32_t DecoderRawCursor::Decode(void* buffer, std::int32_t bytes)
{
	if (!StreamCursor || !buffer || bytes < 1)
		return 0;
	std::uint8_t* out = static_cast<std::uint8_t*>(buffer);
	std::int32_t total = 0;
	while (total < bytes)
	{
		const std::int32_t read = StreamCursor->Read(out + total, bytes - total);
		// Ends the loop when the stream gives nothing, which would otherwise repeat forever.
		if (read < 1)
			break;
		total += read;
		// Rewinding inside the loop lets one request run across the end: 250 bytes from a 100-byte
		// looping sound are filled as 100, 100 and 50.
		if (Loop && StreamCursor->IsEnd() && StreamCursor->Seek(0, 0) != 0)
			break;
	}
	return total;
}

std::int32_t DecoderRawCursor::DecodeInPlace(void** buffer, std::int32_t bytes)
{
	if (!StreamCursor || !buffer)
		return 0;
	if (!StreamCursor->SupportsPointer())
		return Decode(*buffer, bytes);
	const std::int32_t read = StreamCursor->ReadPointer(buffer, bytes);
	wrapIfLooping();
	return read;
}

bool DecoderRawCursor::HasData()
{
	return StreamCursor && !StreamCursor->IsEnd();
}

int DecoderRawCursor::Seek(std::int32_t frame)
{
	if (!StreamCursor || frame < 0 || frame > Format.totalFrames)
		return -1;
	// Widened before multiplying; frame 1000 of 16-bit stereo lies at 1000 * 2 * 2 = 4000 bytes.
	const std::int64_t offset = (std::int64_t)frame * Format.channels * (Format.bitsPerSample / 8);
	if (offset > INT32_MAX)
		return -1;
	StreamCursor->Seek((std::int32_t)offset, 0);
	return 0;
}

int DecoderRawCursor::SupportsPointer() const
{
	return StreamCursor ? StreamCursor->SupportsPointer() : 0;
}

} // namespace aurix
