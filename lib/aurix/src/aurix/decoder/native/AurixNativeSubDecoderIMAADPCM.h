#ifndef AURIX_DECODER_NATIVE_AURIXNATIVESUBDECODERIMAADPCM_H
#define AURIX_DECODER_NATIVE_AURIXNATIVESUBDECODERIMAADPCM_H

#include "aurix/decoder/native/AurixNativeSubDecoder.h"
#include "aurix/decoder/wav/ImaAdpcm.h"

namespace aurix
{

//! Segments of IMA ADPCM in the blocks of the WAV layout, decoded a block at a time into one of
//! three decode slots; a voice without a slot (three others hold them) plays silence.
class AurixNativeSubDecoderIMAADPCM : public AurixNativeSubDecoder
{
public:
	AurixNativeSubDecoderIMAADPCM(StreamCursorInterface* streamCursor, const NativeTables& tables, NativePlaylistSet& playlists);
	~AurixNativeSubDecoderIMAADPCM() override;

	//! The decode buffers exist.
	bool IsReady() const { return Ready; }
	std::int32_t GetSamplesPerBlock() const { return SamplesPerBlock; }
	//! Slots in use, for inspection.
	int GetSlotsInUse() const;

	static constexpr int kSlotCount = 3;
	static constexpr int kMaxChannels = 8;

protected:
	void PrepareVoice(NativeVoice& voice) override;
	std::int32_t ReadFrames(NativeVoice& voice, std::int16_t* out, std::int32_t frames) override;
	std::int32_t FrameToByte(std::int32_t frame) const override;
	std::int32_t TakeSlot() override;
	void ReleaseSlot(std::int32_t slot) override;

private:
	struct Slot
	{
		std::int16_t* decoded = nullptr; // block align × 4 bytes
		std::int32_t frames = 0;         // decoded in the block
		std::int32_t segment = -1;       // what the block is of
		std::int32_t block = -1;
		bool inUse = false;
	};

	bool decodeBlock(Slot& slot, std::int32_t segment, std::int32_t block);

	Slot Slots[kSlotCount];
	ImaChannelState States[kMaxChannels];
	std::uint8_t* BlockBuffer = nullptr; // block align bytes
	std::int32_t SamplesPerBlock = 0;
	bool Ready = false;
};

} // namespace aurix

#endif
