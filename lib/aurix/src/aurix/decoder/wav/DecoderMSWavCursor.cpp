/*
 * Chooses a sub-decoder from the parsed header and passes playback calls on to it. The choice is
 * made once, in the constructor, and the format shown to callers is copied from the sub-decoder at
 * that point. When none was created, the calls still work but give 0 bytes, no data or a failed
 * seek.
 */
#include "aurix/decoder/wav/DecoderMSWavCursor.h"

#include "aurix/decoder/wav/AurixMSWavSubDecoderIMAADPCM.h"
#include "aurix/decoder/wav/AurixMSWavSubDecoderPCM.h"
#include "aurix/decoder/wav/DecoderMSWav.h"
#include "lumora/os/Printer.h"

namespace aurix
{

DecoderMSWavCursor::DecoderMSWavCursor(DecoderMSWav* decoder, StreamCursorInterface* streamCursor)
	: DecoderCursorInterface(decoder, streamCursor)
{
	const WavHeader& header = decoder->GetHeader();
	if (!streamCursor)
		return;
	if (!header.isRiffWave())
	{
		lumora::os::Printer::log("aurix: sound is not a RIFF WAVE file", lumora::ELL_WARNING);
		return;
	}
	if (header.dataChunks.empty())
	{
		lumora::os::Printer::log("aurix: WAV sound has no data chunk", lumora::ELL_WARNING);
		return;
	}
	// The IMA decoder checks channels and block align in its own constructor, whereas PCM has to
	// pass IsPlayable first because its constructor divides by the block align.
	if (header.formatTag == EWF_IMA_ADPCM)
		SubDecoder = new AurixMSWavSubDecoderIMAADPCM(streamCursor, &header);
	else if (header.formatTag == EWF_PCM && AurixMSWavSubDecoderPCM::IsPlayable(header))
		SubDecoder = new AurixMSWavSubDecoderPCM(streamCursor, &header);
	else
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "aurix: WAV format %d with %d channels, %d bits, block align %d is not played",
			(int)header.formatTag, (int)header.channels, (int)header.bitsPerSample, (int)header.blockAlign);
		return;
	}
	if (!SubDecoder)
		return;
	// Taken from the sub-decoder rather than the header because they can differ: IMA ADPCM reports
	// 16 bits, its decoded width.
	Format.channels = SubDecoder->GetChannels();
	Format.sampleRate = SubDecoder->GetSampleRate();
	Format.bitsPerSample = SubDecoder->GetBitsPerSample();
	Format.totalFrames = SubDecoder->GetTotalFrames();
}

DecoderMSWavCursor::~DecoderMSWavCursor()
{
	delete SubDecoder;
}

std::int32_t DecoderMSWavCursor::Decode(void* buffer, std::int32_t bytes)
{
	return SubDecoder ? SubDecoder->Decode(buffer, bytes) : 0;
}

bool DecoderMSWavCursor::HasData()
{
	return SubDecoder && SubDecoder->HasData();
}

int DecoderMSWavCursor::Seek(std::int32_t frame)
{
	return SubDecoder ? SubDecoder->Seek(frame) : -1;
}

void DecoderMSWavCursor::SetLoop(bool loop)
{
	Loop = loop;
	// The sub-decoder does the wrapping inside its own Decode, so it needs the flag as well.
	if (SubDecoder)
		SubDecoder->SetLoop(loop);
}

} // namespace aurix
