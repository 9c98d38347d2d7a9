#include "aurix/decoder/musepack/DecoderMPC8Cursor.h"

#include <climits>

#include "aurix/decoder/musepack/DecoderMPC8.h"
#include "aurix/stream/StreamInterface.h"
#include "lumora/os/Printer.h"

namespace aurix
{

namespace
{

StreamCursorInterface* cursorOf(mpc_reader* reader)
{
	return reader ? static_cast<StreamCursorInterface*>(reader->data) : nullptr;
}

mpc_int32_t readerRead(mpc_reader* reader, void* buffer, mpc_int32_t size)
{
	StreamCursorInterface* cursor = cursorOf(reader);
	return cursor ? cursor->Read(buffer, size) : 0;
}

mpc_bool_t readerSeek(mpc_reader* reader, mpc_int32_t offset)
{
	StreamCursorInterface* cursor = cursorOf(reader);
	return cursor && cursor->Seek(offset, 0) == 0;
}

mpc_int32_t readerTell(mpc_reader* reader)
{
	StreamCursorInterface* cursor = cursorOf(reader);
	return cursor ? cursor->Tell() : 0;
}

mpc_int32_t readerGetSize(mpc_reader* reader)
{
	StreamCursorInterface* cursor = cursorOf(reader);
	return cursor && cursor->GetStream() ? cursor->GetStream()->GetSize() : 0;
}

mpc_bool_t readerCanSeek(mpc_reader*)
{
	return 1;
}

//! Frames without samples in a row after which a damaged stream is taken as ended.
constexpr int kMaxEmptyFrames = 64;

} // namespace

std::int16_t DecoderMPC8Cursor::ToPcm16(float sample)
{
	const float scaled = sample * 32768.0f;
	if (!(scaled > -32768.0f)) // also NaN
		return -32768;
	if (scaled >= 32767.0f)
		return 32767;
	return (std::int16_t)(int)scaled;
}

DecoderMPC8Cursor::DecoderMPC8Cursor(DecoderMPC8* decoder, StreamCursorInterface* streamCursor)
	: DecoderCursorInterface(decoder, streamCursor)
{
	if (!streamCursor)
		return;
	Samples = static_cast<MPC_SAMPLE_FORMAT*>(AurixAllocBuffer(sizeof(MPC_SAMPLE_FORMAT) * kSampleBufferFloats));
	if (!Samples)
		return;
	Reader.read = readerRead;
	Reader.seek = readerSeek;
	Reader.tell = readerTell;
	Reader.get_size = readerGetSize;
	Reader.canseek = readerCanSeek;
	Reader.data = streamCursor;
	Demux = mpc_demux_init(&Reader);
	if (!Demux)
	{
		lumora::os::Printer::log("aurix: Musepack sound refused by the decoder", lumora::ELL_WARNING);
		return;
	}
	mpc_streaminfo info = {};
	mpc_demux_get_info(Demux, &info);
	const mpc_int64_t length = (mpc_int64_t)info.samples;
	// The sample buffer holds one frame of at most 2 channels.
	if (info.channels < 1 || info.channels > 2 || info.sample_freq < 1 || info.sample_freq > INT32_MAX || length < 1 ||
		length > INT32_MAX)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "aurix: Musepack sound with %u channels, %u Hz is not played",
			(unsigned)info.channels, (unsigned)info.sample_freq);
		mpc_demux_exit(Demux);
		Demux = nullptr;
		return;
	}
	Format.channels = (std::int32_t)info.channels;
	Format.sampleRate = decoder->GetSampleRateOverride() > 0 ? decoder->GetSampleRateOverride() : (std::int32_t)info.sample_freq;
	Format.bitsPerSample = 16;
	Format.totalFrames = (std::int32_t)length;
}

DecoderMPC8Cursor::~DecoderMPC8Cursor()
{
	if (Demux)
		mpc_demux_exit(Demux);
	AurixFreeBuffer(Samples);
}

std::int32_t DecoderMPC8Cursor::takeBuffered(std::int16_t* out, std::int32_t frames)
{
	std::int32_t take = BufferedFrames - TakenFrames;
	if (take > frames)
		take = frames;
	if (take > Format.totalFrames - Delivered)
		take = Format.totalFrames - Delivered;
	if (take < 1)
		return 0;
	const MPC_SAMPLE_FORMAT* in = Samples + (std::size_t)TakenFrames * Format.channels;
	for (std::int32_t i = 0; i < take * Format.channels; ++i)
		out[i] = ToPcm16(in[i]);
	TakenFrames += take;
	Delivered += take;
	return take;
}

std::int32_t DecoderMPC8Cursor::Decode(void* buffer, std::int32_t bytes)
{
	if (!Demux || !buffer || bytes < 1)
		return 0;
	std::int16_t* out = static_cast<std::int16_t*>(buffer);
	const std::int32_t wanted = bytes / (Format.channels * 2);
	std::int32_t handed = 0;
	std::int32_t handedAtWrap = -1;
	int emptyFrames = 0;
	while (handed < wanted)
	{
		bool atEnd = Delivered >= Format.totalFrames;
		if (!atEnd && TakenFrames >= BufferedFrames)
		{
			mpc_frame_info frame = {};
			frame.buffer = Samples;
			BufferedFrames = 0;
			TakenFrames = 0;
			// A demultiplexer that runs dry before the stream's sample count ends the sound there.
			if (mpc_demux_decode(Demux, &frame) != MPC_STATUS_OK || frame.bits == -1 || ++emptyFrames > kMaxEmptyFrames)
				atEnd = true;
			else
				BufferedFrames = frame.samples > MPC_FRAME_LENGTH ? MPC_FRAME_LENGTH : (std::int32_t)frame.samples;
			if (BufferedFrames > 0)
				emptyFrames = 0;
			if (atEnd)
				Delivered = Format.totalFrames;
			continue;
		}
		if (!atEnd)
		{
			handed += takeBuffered(out + (std::size_t)handed * Format.channels, wanted - handed);
			continue;
		}
		if (!Loop || handed == handedAtWrap || mpc_demux_seek_sample(Demux, 0) != MPC_STATUS_OK)
			break;
		handedAtWrap = handed;
		Delivered = 0;
		BufferedFrames = 0;
		TakenFrames = 0;
	}
	return handed * Format.channels * 2;
}

} // namespace aurix
