/*
 * Decodes IMA ADPCM segments block by block for the mixing base class. A voice's frame position
 * picks a block, which is decoded whole into the voice's slot, and reads copy from there until the
 * position enters another block. Slots keep their samples between reads, while the input buffer
 * and channel states are shared scratch, so one block is decoded at a time.
 */
#include "aurix/decoder/native/AurixNativeSubDecoderIMAADPCM.h"

#include <algorithm>
#include <cstring>

#include "aurix/stream/StreamInterface.h"

namespace aurix
{

AurixNativeSubDecoderIMAADPCM::AurixNativeSubDecoderIMAADPCM(StreamCursorInterface* streamCursor,
	const NativeTables& tables, NativePlaylistSet& playlists)
	: AurixNativeSubDecoder(streamCursor, tables, playlists)
{
	// With 0 samples per block no buffers are allocated and `Ready` stays false.
	SamplesPerBlock = Channels <= kMaxChannels ? ImaSamplesPerBlock(BlockAlign, Channels) : 0;
	if (SamplesPerBlock < 1)
		return;
	BlockBuffer = static_cast<std::uint8_t*>(AurixAllocBuffer((std::size_t)BlockAlign));
	Ready = BlockBuffer != nullptr;
	for (Slot& slot : Slots)
	{
		// Each input byte holds two 4-bit samples, which become two 16-bit ones, hence four times
		// the block's size.
		slot.decoded = static_cast<std::int16_t*>(AurixAllocBuffer((std::size_t)BlockAlign * 4));
		Ready = Ready && slot.decoded;
	}
}

AurixNativeSubDecoderIMAADPCM::~AurixNativeSubDecoderIMAADPCM()
{
	for (Slot& slot : Slots)
		AurixFreeBuffer(slot.decoded);
	AurixFreeBuffer(BlockBuffer);
}

int AurixNativeSubDecoderIMAADPCM::GetSlotsInUse() const
{
	int count = 0;
	for (const Slot& slot : Slots)
		count += slot.inUse;
	return count;
}

std::int32_t AurixNativeSubDecoderIMAADPCM::FrameToByte(std::int32_t frame) const
{
	// Rounds down to the block's start: with 505 frames in 256 bytes, frame 1200 lies in block 2,
	// at byte 512.
	return SamplesPerBlock > 0 ? frame / SamplesPerBlock * BlockAlign : 0;
}

std::int32_t AurixNativeSubDecoderIMAADPCM::TakeSlot()
{
	for (int i = 0; i < kSlotCount; ++i)
		if (!Slots[i].inUse)
		{
			Slots[i].inUse = true;
			// Clearing the tags keeps a new owner from matching the block its predecessor decoded.
			Slots[i].segment = -1;
			Slots[i].block = -1;
			return i;
		}
	return -1;
}

void AurixNativeSubDecoderIMAADPCM::ReleaseSlot(std::int32_t slot)
{
	if (slot >= 0 && slot < kSlotCount)
		Slots[slot].inUse = false;
}

bool AurixNativeSubDecoderIMAADPCM::decodeBlock(Slot& slot, std::int32_t segmentIndex, std::int32_t block)
{
	// Tagged before anything can fail: a failed block stays cached with 0 frames, so `ReadFrames`
	// stops there without reading it again.
	slot.segment = segmentIndex;
	slot.block = block;
	slot.frames = 0;
	const NativeSegment& segment = Tables.segments[segmentIndex];
	const std::int64_t start = (std::int64_t)block * BlockAlign;
	const std::int32_t bytes = (std::int32_t)std::min<std::int64_t>(BlockAlign, segment.size - start);
	const std::int64_t at = (std::int64_t)DataOffset + segment.offset + start;
	// A block opens with a 4-byte header per channel; fewer bytes, or a negative count past the
	// segment's end, cannot be decoded.
	if (bytes < 4 * Channels || at > INT32_MAX || StreamCursor->Seek((std::int32_t)at, 0) != 0)
		return false;
	const std::int32_t read = StreamCursor->Read(BlockBuffer, bytes);
	std::int32_t frames = ImaDecodeBlock(BlockBuffer, read, Channels, States, slot.decoded);
	// The last block is cut at the segment's length.
	const std::int64_t left = (std::int64_t)segment.frames - (std::int64_t)block * SamplesPerBlock;
	// For example, 1200 frames at 505 per block leave 190 for block 2, and the padding after them
	// is dropped.
	slot.frames = (std::int32_t)std::clamp<std::int64_t>(left, 0, frames);
	return slot.frames > 0;
}

void AurixNativeSubDecoderIMAADPCM::PrepareVoice(NativeVoice& voice)
{
	if (voice.slot < 0 || !Tables.isUsable(voice.segment) || voice.framePosition < 0)
		return;
	decodeBlock(Slots[voice.slot], voice.segment, voice.framePosition / SamplesPerBlock);
}

std::int32_t AurixNativeSubDecoderIMAADPCM::ReadFrames(NativeVoice& voice, std::int16_t* out, std::int32_t frames)
{
	if (voice.framePosition < 0)
		return 0;
	// Zero or negative once the position has reached the segment's end.
	const std::int32_t wanted = std::min(frames, segmentOf(voice).frames - voice.framePosition);
	if (wanted < 1)
		return 0;
	if (voice.slot < 0)
	{
		// No decode slot: the voice keeps time in silence.
		std::memset(out, 0, (std::size_t)wanted * Channels * 2);
		PositionVoice(voice, voice.framePosition + wanted);
		return wanted;
	}
	Slot& slot = Slots[voice.slot];
	std::int32_t done = 0;
	while (done < wanted)
	{
		const std::int32_t block = voice.framePosition / SamplesPerBlock;
		// Decodes only when the voice has moved to another block or segment; otherwise the slot
		// already holds the samples.
		if ((slot.segment != voice.segment || slot.block != block) && !decodeBlock(slot, voice.segment, block))
			break;
		const std::int32_t offset = voice.framePosition - block * SamplesPerBlock;
		if (offset >= slot.frames)
			break;
		const std::int32_t n = std::min(wanted - done, slot.frames - offset);
		std::memcpy(out + (std::size_t)done * Channels, slot.decoded + (std::size_t)offset * Channels, (std::size_t)n * Channels * 2);
		done += n;
		PositionVoice(voice, voice.framePosition + n);
	}
	return done;
}

} // namespace aurix
