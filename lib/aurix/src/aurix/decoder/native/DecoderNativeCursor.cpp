/*
 * Connects the decoder's shared tables with one sub-decoder that does the mixing. The constructor
 * picks the sub-decoder by format tag and leaves it null when nothing can be played; Decode and
 * HasData then report no output. State requests cross threads through one queue guarded by a
 * mutex, which Decode empties before it mixes. Rewind clears both the playback position and the
 * queue, so the next Decode starts afresh.
 */
#include "aurix/decoder/native/DecoderNativeCursor.h"

#include "aurix/decoder/native/AurixNativeSubDecoderIMAADPCM.h"
#include "aurix/decoder/native/AurixNativeSubDecoderPCM.h"
#include "aurix/decoder/native/DecoderNative.h"
#include "lumora/os/Printer.h"

namespace aurix
{

namespace
{

//! A format the sub-decoders can play without dividing by zero or misreading frames.
bool isPlayable(const NativeFormat& format)
{
	if (format.channels < 1 || format.channels > AurixNativeSubDecoderIMAADPCM::kMaxChannels || format.sampleRate < 1)
		return false;
	// Samples are 16 bits wide, so a PCM frame takes two bytes per channel: stereo must have a
	// block align of 4.
	if (format.formatTag == ENF_PCM)
		return format.blockAlign == format.channels * 2;
	return format.formatTag == ENF_IMA_ADPCM && ImaSamplesPerBlock(format.blockAlign, format.channels) > 0;
}

} // namespace

DecoderNativeCursor::DecoderNativeCursor(DecoderNative* decoder, StreamCursorInterface* streamCursor)
	: DecoderCursorInterface(decoder, streamCursor)
{
	const NativeTables& tables = decoder->GetTables();
	if (!streamCursor || tables.header.headerLength == 0)
		return;
	const NativeFormat& format = tables.header.format;
	if (!isPlayable(format))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING,
			"aurix: interactive music of \"Afmt\" format %d, %d channels, block align %d is not played",
			(int)format.formatTag, (int)format.channels, (int)format.blockAlign);
		return;
	}
	Playlists.CopyFrom(decoder->GetPlaylists());
	if (format.formatTag == ENF_IMA_ADPCM)
	{
		AurixNativeSubDecoderIMAADPCM* ima = new AurixNativeSubDecoderIMAADPCM(streamCursor, tables, Playlists);
		// A sub-decoder that is not ready is dropped here, which leaves the cursor in the same
		// silent state as an unplayable format.
		if (ima && !ima->IsReady())
		{
			delete ima;
			ima = nullptr;
		}
		SubDecoder = ima;
	}
	else
		SubDecoder = new AurixNativeSubDecoderPCM(streamCursor, tables, Playlists);
	if (!SubDecoder)
		return;
	SubDecoder->ResetPlayback();
	Format = SubDecoder->GetFormat();
}

DecoderNativeCursor::~DecoderNativeCursor()
{
	// The destructor body runs before the members are destroyed, so Playlists still exists while
	// the sub-decoder that was given it is deleted.
	delete SubDecoder;
}

std::int32_t DecoderNativeCursor::Decode(void* buffer, std::int32_t bytes)
{
	if (!SubDecoder)
		return 0;
	bool taken = false;
	std::int32_t request = -1;
	{
		// The lock covers only the queue; the state change and the mixing run after it is
		// released, so posting threads do not wait for them.
		AurixLock lock(RequestMutex);
		if (!Requests.empty())
		{
			// The newest request wins; the ones it supersedes are dropped.
			request = Requests.back();
			Requests.clear();
			taken = true;
		}
	}
	const bool carried = taken && SubDecoder->RequestState(request);
	// State 0 is the fallback for the first Decode only: a first request that is not carried out
	// still starts the music, while a later one causes no fallback.
	if (!carried && !Started)
		SubDecoder->RequestState(0);
	Started = true;
	return SubDecoder->Mix(buffer, bytes);
}

bool DecoderNativeCursor::HasData()
{
	return SubDecoder && SubDecoder->IsActive();
}

int DecoderNativeCursor::Rewind()
{
	if (SubDecoder)
		SubDecoder->ResetPlayback();
	// Makes the next Decode fall back to state 0 again if no request is carried out.
	Started = false;
	AurixLock lock(RequestMutex);
	Requests.clear();
	return 0;
}

void DecoderNativeCursor::SetLoop(bool loop)
{
	Loop = loop;
	if (SubDecoder)
		SubDecoder->SetMainTotalPlays(loop ? -1 : 0);
}

bool DecoderNativeCursor::PostStateRequest(std::int32_t state)
{
	const std::size_t states = static_cast<DecoderNative*>(Decoder)->GetTables().statePlaylists.size();
	AurixLock lock(RequestMutex);
	Requests.push_back(state);
	return state >= 0 && (std::size_t)state < states;
}

bool DecoderNativeCursor::PostStateRequest(const char* name)
{
	const std::int32_t state = static_cast<DecoderNative*>(Decoder)->FindState(name);
	if (state < 0)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "aurix: interactive music has no state \"%s\"", name ? name : "");
		return false;
	}
	return PostStateRequest(state);
}

int DecoderNativeCursor::GetPendingRequestCount()
{
	AurixLock lock(RequestMutex);
	return (int)Requests.size();
}

} // namespace aurix
