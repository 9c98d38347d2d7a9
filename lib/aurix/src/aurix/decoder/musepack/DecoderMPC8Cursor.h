#ifndef AURIX_DECODER_MUSEPACK_DECODERMPC8CURSOR_H
#define AURIX_DECODER_MUSEPACK_DECODERMPC8CURSOR_H

#include <mpc/mpcdec.h>

#include "aurix/decoder/DecoderInterface.h"

namespace aurix
{

class DecoderMPC8;

//! A playing Musepack sound: demultiplexer frames of float samples, converted to saturated 16-bit.
//! Frames not asked for are kept for the next call; a looping sound fills a request across its end.
//! Seeking is not supported (rewinding happens only by looping).
class DecoderMPC8Cursor : public DecoderCursorInterface
{
public:
	//! Opens the demultiplexer; a stream it refuses (or of more than 2 channels) gives an all-zero
	//! format and a log line.
	DecoderMPC8Cursor(DecoderMPC8* decoder, StreamCursorInterface* streamCursor);
	~DecoderMPC8Cursor() override;

	DecoderMPC8Cursor(const DecoderMPC8Cursor&) = delete;
	DecoderMPC8Cursor& operator=(const DecoderMPC8Cursor&) = delete;

	std::int32_t Decode(void* buffer, std::int32_t bytes) override;
	bool HasData() override { return Demux && Delivered < Format.totalFrames; }
	//! Always -1.
	int Seek(std::int32_t frame) override { return -1; }

	//! Floats of the sample buffer: one demultiplexer frame.
	static constexpr int kSampleBufferFloats = MPC_DECODER_BUFFER_LENGTH;

	//! A float sample as 16-bit: × 32768, saturated.
	static std::int16_t ToPcm16(float sample);

private:
	std::int32_t takeBuffered(std::int16_t* out, std::int32_t frames);

	std::int32_t Delivered = 0;
	std::int32_t BufferedFrames = 0;
	std::int32_t TakenFrames = 0;
	mpc_demux* Demux = nullptr;
	mpc_reader Reader = {};
	MPC_SAMPLE_FORMAT* Samples = nullptr;
};

} // namespace aurix

#endif
