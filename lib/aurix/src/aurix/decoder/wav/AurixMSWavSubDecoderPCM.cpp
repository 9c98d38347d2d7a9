#include "aurix/decoder/wav/AurixMSWavSubDecoderPCM.h"

#include "aurix/decoder/wav/WavHeader.h"
#include "aurix/stream/StreamInterface.h"

namespace aurix
{

bool AurixMSWavSubDecoderPCM::IsPlayable(const WavHeader& header)
{
	const int bits = header.bitsPerSample;
	if (header.channels < 1 || (bits != 8 && bits != 16 && bits != 24 && bits != 32))
		return false;
	return header.blockAlign == header.channels * (bits / 8);
}

AurixMSWavSubDecoderPCM::AurixMSWavSubDecoderPCM(StreamCursorInterface* streamCursor, const WavHeader* header)
	: AurixMSWavSubDecoder(streamCursor, header), BlockAlign(header->blockAlign)
{
	std::int64_t frames = 0;
	for (int i = 0; i < (int)header->dataChunks.size(); ++i)
		frames += usableSize(i) / BlockAlign;
	TotalFrames = (std::int32_t)(frames > INT32_MAX ? INT32_MAX : frames);
	nextChunk();
}

std::int32_t AurixMSWavSubDecoderPCM::usableSize(int chunk) const
{
	const std::int32_t size = Header->dataChunks[chunk].size;
	return size - size % BlockAlign;
}

bool AurixMSWavSubDecoderPCM::nextChunk()
{
	if (!NextChunk())
		return false;
	ChunkSize = usableSize(CurrentChunk);
	return true;
}

std::int32_t AurixMSWavSubDecoderPCM::Decode(void* buffer, std::int32_t bytes)
{
	if (!StreamCursor || !buffer || bytes < 1)
		return 0;
	if (FramePosition >= TotalFrames && !Loop)
		return 0;
	if (ChunkConsumed >= ChunkSize)
		nextChunk();

	std::uint8_t* out = static_cast<std::uint8_t*>(buffer);
	const std::int32_t request = bytes - bytes % BlockAlign;
	std::int32_t written = 0;
	std::int32_t writtenAtWrap = -1;
	while (written < request)
	{
		if (CurrentChunk >= 0 && ChunkConsumed < ChunkSize)
		{
			std::int32_t want = request - written;
			if (want > ChunkSize - ChunkConsumed)
				want = ChunkSize - ChunkConsumed;
			const std::int32_t read = StreamCursor->Read(out + written, want);
			if (read < 1)
				return written;
			ChunkConsumed += read;
			written += read;
			FramePosition += read / BlockAlign;
			continue;
		}
		// The chunk is used up.
		if (FramePosition < TotalFrames)
		{
			if (nextChunk())
				continue;
			if (!Loop)
			{
				FramePosition = TotalFrames;
				return written;
			}
		}
		else if (!Loop)
			return written;
		// A sound that yields nothing between two wraps would spin for ever.
		if (written == writtenAtWrap || Seek(0) != 0)
			return written;
		writtenAtWrap = written;
	}
	return written;
}

int AurixMSWavSubDecoderPCM::Seek(std::int32_t frame)
{
	if (frame < 0 || frame > TotalFrames)
		return -1;
	CurrentChunk = -1;
	ChunkSize = 0;
	ChunkConsumed = 0;
	FramePosition = 0;
	nextChunk();
	std::int32_t left = frame;
	while (left > 0 && CurrentChunk >= 0)
	{
		const std::int32_t inChunk = ChunkSize / BlockAlign;
		if (left < inChunk)
		{
			StreamCursor->Seek(Header->dataChunks[CurrentChunk].offset + 8 + left * BlockAlign, 0);
			ChunkConsumed = left * BlockAlign;
			FramePosition += left;
			break;
		}
		FramePosition += inChunk;
		left -= inChunk;
		nextChunk();
	}
	return 0;
}

bool AurixMSWavSubDecoderPCM::HasData()
{
	return StreamCursor && FramePosition < TotalFrames;
}

} // namespace aurix
