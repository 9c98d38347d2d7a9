/*
 * Turns IMA ADPCM blocks into interleaved 16-bit frames and hands them out in whatever amounts the
 * caller asks for. Compressed bytes go from the stream into BlockBuffer, decodeBlock expands them
 * into Decoded, and Decode copies out from there until FramesHandedOut catches up with
 * FramesDecoded. DataConsumed tracks the file side and FramePosition the playback side. Seek sets
 * both again, and Decode also uses it to wrap a loop.
 */
#include "aurix/decoder/wav/AurixMSWavSubDecoderIMAADPCM.h"

#include <cstring>

#include "aurix/decoder/wav/WavHeader.h"
#include "aurix/stream/StreamInterface.h"
#include "lumora/os/Printer.h"

namespace aurix
{

AurixMSWavSubDecoderIMAADPCM::AurixMSWavSubDecoderIMAADPCM(StreamCursorInterface* streamCursor, const WavHeader* header)
	: AurixMSWavSubDecoder(streamCursor, header)
{
	// This is the width of the decoded output, not the header's figure for the compressed codes.
	BitsPerSample = 16;
	BlockAlign = header->blockAlign;
	if (Channels < 1 || Channels > kMaxChannels)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "aurix: IMA ADPCM sound with %d channels is not played", (int)Channels);
		return;
	}
	SamplesPerBlock = ImaSamplesPerBlock(BlockAlign, Channels);
	if (SamplesPerBlock < 1)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "aurix: IMA ADPCM block align %d is too small for %d channels",
			(int)BlockAlign, (int)Channels);
		return;
	}
	// Four output bytes per block byte is enough: a 1024-byte stereo block gives 1017 frames, or
	// 4068 bytes, within the 4096 allocated.
	Decoded = static_cast<std::int16_t*>(AurixAllocBuffer((std::size_t)BlockAlign * 4));
	BlockBuffer = static_cast<std::uint8_t*>(AurixAllocBuffer((std::size_t)BlockAlign));
	if (!Decoded || !BlockBuffer || header->dataChunks.empty())
		return;
	if (header->factSamples == 0)
		lumora::os::Printer::log("aurix: IMA ADPCM sound without a fact chunk has no length", lumora::ELL_WARNING);
	// Set only once both buffers exist, because a positive total is what lets Decode and Seek use
	// them.
	TotalFrames = (std::int32_t)(header->factSamples > INT32_MAX ? INT32_MAX : header->factSamples);
	NextChunk();
	// The stored offset points at the chunk's 8-byte header, so the samples start 8 bytes later.
	DataStart = header->dataChunks[0].offset + 8;
	DataSize = header->dataChunks[0].size;
}

AurixMSWavSubDecoderIMAADPCM::~AurixMSWavSubDecoderIMAADPCM()
{
	AurixFreeBuffer(Decoded);
	AurixFreeBuffer(BlockBuffer);
}

bool AurixMSWavSubDecoderIMAADPCM::decodeBlock(std::int32_t blockStartFrame)
{
	FramesDecoded = 0;
	FramesHandedOut = 0;
	// The last block may be shorter than BlockAlign; ImaDecodeBlock then decodes just the whole
	// words it got.
	std::int32_t want = DataSize - DataConsumed;
	if (want > BlockAlign)
		want = BlockAlign;
	if (want < 1)
		return false;
	const std::int32_t read = StreamCursor->Read(BlockBuffer, want);
	if (read < 1)
		return false;
	DataConsumed += read;
	std::int32_t frames = ImaDecodeBlock(BlockBuffer, read, Channels, States, Decoded);
	// The final block can hold more frames than the fact count allows. With 1100 frames in total
	// and a block starting at 1017, only 83 are kept.
	const std::int32_t left = TotalFrames - blockStartFrame;
	if (frames > left)
		frames = left > 0 ? left : 0;
	FramesDecoded = frames;
	return frames > 0;
}

std::int32_t AurixMSWavSubDecoderIMAADPCM::Decode(void* buffer, std::int32_t bytes)
{
	if (!buffer || bytes < 1 || TotalFrames < 1)
		return 0;
	std::int16_t* out = static_cast<std::int16_t*>(buffer);
	// Rounds down to whole frames: 10 bytes of stereo ask for 2 frames.
	const std::int32_t wanted = bytes / (Channels * 2);
	std::int32_t copied = 0;
	std::int32_t copiedAtWrap = -1;
	while (copied < wanted)
	{
		bool atEnd = FramePosition >= TotalFrames;
		// A new block is decoded only when the previous one is used up, so in sequential play
		// FramePosition is that block's first frame.
		if (!atEnd && FramesHandedOut >= FramesDecoded)
			atEnd = DataConsumed >= DataSize || !decodeBlock(FramePosition);
		if (!atEnd)
		{
			std::int32_t frames = wanted - copied;
			if (frames > FramesDecoded - FramesHandedOut)
				frames = FramesDecoded - FramesHandedOut;
			std::memcpy(out + (std::size_t)copied * Channels, Decoded + (std::size_t)FramesHandedOut * Channels,
				(std::size_t)frames * Channels * 2);
			FramesHandedOut += frames;
			FramePosition += frames;
			copied += frames;
			continue;
		}
		// A sound that yields nothing between two wraps would spin for ever.
		if (!Loop || copied == copiedAtWrap || Seek(0) != 0)
			break;
		copiedAtWrap = copied;
	}
	return copied * Channels * 2;
}

int AurixMSWavSubDecoderIMAADPCM::Seek(std::int32_t frame)
{
	if (frame < 0 || frame >= TotalFrames || SamplesPerBlock < 1)
		return -1;
	// Each block header restores the decoder state, so decoding can start at any block. With 1017
	// frames per 1024-byte block, frame 2500 lies in block 2, at data byte 2048, 466 frames in.
	const std::int32_t block = frame / SamplesPerBlock;
	const std::int64_t consumed = (std::int64_t)block * BlockAlign;
	if (consumed >= DataSize)
		return -1;
	// Must be set before decodeBlock, which works out the remaining bytes from it.
	DataConsumed = (std::int32_t)consumed;
	StreamCursor->Seek(DataStart + DataConsumed, 0);
	FramePosition = frame;
	decodeBlock(block * SamplesPerBlock);
	FramesHandedOut = frame - block * SamplesPerBlock;
	// Keeps the difference Decode takes from these two counters from going negative when the block
	// came up short.
	if (FramesHandedOut > FramesDecoded)
		FramesHandedOut = FramesDecoded;
	return 0;
}

bool AurixMSWavSubDecoderIMAADPCM::HasData()
{
	// As the PCM one: a looping sound whose start can be found again always has more.
	if (Loop && TotalFrames > 0 && DataSize > 0 && SamplesPerBlock > 0)
		return true;
	// The last block may be fully read from the stream while some of its frames still wait in
	// Decoded, so both sides are checked.
	return FramePosition < TotalFrames && (DataConsumed < DataSize || FramesHandedOut < FramesDecoded);
}

} // namespace aurix
