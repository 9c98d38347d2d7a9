/*
 * Plays PCM frames from a list of data chunks as if they were one continuous run. Decode takes
 * frames from the current chunk through readFrames, moves on with nextChunk when it is used up,
 * and calls Seek(0) to loop. ChunkSize and ChunkConsumed count file bytes including padding, while
 * FramePosition counts frames over all chunks. Sizes in the file therefore go by BlockAlign and
 * sizes in the caller's buffer by FrameBytes.
 */
#include "aurix/decoder/wav/AurixMSWavSubDecoderPCM.h"

#include <cstring>

#include "aurix/decoder/wav/WavHeader.h"
#include "aurix/stream/StreamInterface.h"

namespace aurix
{

bool AurixMSWavSubDecoderPCM::IsPlayable(const WavHeader& header)
{
	const int bits = header.bitsPerSample;
	if (header.channels < 1 || (bits != 8 && bits != 16 && bits != 24 && bits != 32))
		return false;
	// With at least one channel and 8 bits, this also makes BlockAlign and FrameBytes non-zero,
	// and both are used as divisors below.
	return header.blockAlign >= header.channels * (bits / 8);
}

AurixMSWavSubDecoderPCM::AurixMSWavSubDecoderPCM(StreamCursorInterface* streamCursor, const WavHeader* header)
	: AurixMSWavSubDecoder(streamCursor, header), BlockAlign(header->blockAlign),
	  FrameBytes(header->channels * (header->bitsPerSample / 8))
{
	if (BlockAlign > FrameBytes)
	{
		// The buffer holds a whole number of file frames: a BlockAlign of 6 gives 4092 bytes, or
		// 682 frames. A frame larger than 4096 bytes gets a buffer of exactly one frame.
		PaddedBytes = BlockAlign > 4096 ? BlockAlign : 4096 - 4096 % BlockAlign;
		Padded = static_cast<std::uint8_t*>(AurixAllocBuffer((std::size_t)PaddedBytes));
		if (!Padded)
			return; // no frames: nothing can be read
	}
	// Summed in 64 bits, so many chunks cannot overflow before the total is capped.
	std::int64_t frames = 0;
	for (int i = 0; i < (int)header->dataChunks.size(); ++i)
		frames += usableSize(i) / BlockAlign;
	TotalFrames = (std::int32_t)(frames > INT32_MAX ? INT32_MAX : frames);
	nextChunk();
}

AurixMSWavSubDecoderPCM::~AurixMSWavSubDecoderPCM()
{
	AurixFreeBuffer(Padded);
}

std::int32_t AurixMSWavSubDecoderPCM::usableSize(int chunk) const
{
	const std::int32_t size = Header->dataChunks[chunk].size;
	// With 4-byte frames, a chunk of 1003 bytes counts as 1000.
	return size - size % BlockAlign;
}

bool AurixMSWavSubDecoderPCM::nextChunk()
{
	if (!NextChunk())
		return false;
	// The trimmed size lets ChunkConsumed meet the end of the chunk on a frame boundary, so
	// leftover bytes are never taken for a frame.
	ChunkSize = usableSize(CurrentChunk);
	return true;
}

std::int32_t AurixMSWavSubDecoderPCM::readFrames(std::uint8_t* out, std::int32_t frames)
{
	// Without padding the file frame and the output frame are the same size, so the stream can
	// fill the caller's buffer directly.
	if (!Padded)
	{
		const std::int32_t read = StreamCursor->Read(out, frames * BlockAlign);
		ChunkConsumed += read > 0 ? read : 0;
		return read > 0 ? read / BlockAlign : 0;
	}
	std::int32_t done = 0;
	while (done < frames)
	{
		std::int32_t batch = frames - done;
		if (batch > PaddedBytes / BlockAlign)
			batch = PaddedBytes / BlockAlign;
		const std::int32_t read = StreamCursor->Read(Padded, batch * BlockAlign);
		if (read < 1)
			break;
		ChunkConsumed += read;
		const std::int32_t whole = read / BlockAlign;
		// Packs the frames together: with 6-byte file frames carrying 4 bytes of samples, frame 2
		// is copied from byte 12 to byte 8.
		for (std::int32_t f = 0; f < whole; ++f)
			std::memcpy(out + (std::size_t)(done + f) * FrameBytes, Padded + (std::size_t)f * BlockAlign, (std::size_t)FrameBytes);
		done += whole;
		// A short read means the stream gave out, so no further batch is tried.
		if (whole < batch)
			break;
	}
	return done;
}

std::int32_t AurixMSWavSubDecoderPCM::Decode(void* buffer, std::int32_t bytes)
{
	if (!StreamCursor || !buffer || bytes < 1)
		return 0;
	if (FramePosition >= TotalFrames && !Loop)
		return 0;
	// The previous call may have stopped exactly at the end of a chunk.
	if (ChunkConsumed >= ChunkSize)
		nextChunk();

	std::uint8_t* out = static_cast<std::uint8_t*>(buffer);
	const std::int32_t request = bytes / FrameBytes;
	std::int32_t written = 0;
	std::int32_t writtenAtWrap = -1;
	while (written < request)
	{
		if (CurrentChunk >= 0 && ChunkConsumed < ChunkSize)
		{
			std::int32_t want = request - written;
			if (want > (ChunkSize - ChunkConsumed) / BlockAlign)
				want = (ChunkSize - ChunkConsumed) / BlockAlign;
			const std::int32_t read = want > 0 ? readFrames(out + (std::size_t)written * FrameBytes, want) : 0;
			// A read that yields nothing ends the call with what was written so far, even when
			// looping.
			if (read < 1)
				return written * FrameBytes;
			written += read;
			FramePosition += read;
			continue;
		}
		// The chunk is used up.
		if (FramePosition < TotalFrames)
		{
			if (nextChunk())
				continue;
			if (!Loop)
			{
				// The chunks ran out before the counted total; moving to the end makes HasData
				// answer false, so the caller stops asking.
				FramePosition = TotalFrames;
				return written * FrameBytes;
			}
		}
		else if (!Loop)
			return written * FrameBytes;
		// A sound that yields nothing between two wraps would spin for ever.
		if (written == writtenAtWrap || Seek(0) != 0)
			return written * FrameBytes;
		writtenAtWrap = written;
	}
	return written * FrameBytes;
}

int AurixMSWavSubDecoderPCM::Seek(std::int32_t frame)
{
	// The total itself is accepted and means the end position.
	if (frame < 0 || frame > TotalFrames)
		return -1;
	// Going back before the first chunk makes nextChunk start the walk from the beginning of the
	// list.
	CurrentChunk = -1;
	ChunkSize = 0;
	ChunkConsumed = 0;
	FramePosition = 0;
	nextChunk();
	std::int32_t left = frame;
	while (left > 0 && CurrentChunk >= 0)
	{
		const std::int32_t inChunk = ChunkSize / BlockAlign;
		// With chunks of 100 and 50 frames, frame 120 passes the first chunk and lands 20 frames
		// into the second. Frame 100 is not inside the first chunk, so it becomes the start of the
		// second.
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
	// A looping sound always has more: a decode that ended on its last frame wraps on the next
	// call. Without this the emitter took such a sound as ended and dropped the loop.
	return StreamCursor && (FramePosition < TotalFrames || (Loop && TotalFrames > 0));
}

} // namespace aurix
