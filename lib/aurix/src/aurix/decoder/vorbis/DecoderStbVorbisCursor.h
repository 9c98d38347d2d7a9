#ifndef AURIX_DECODER_VORBIS_DECODERSTBVORBISCURSOR_H
#define AURIX_DECODER_VORBIS_DECODERSTBVORBISCURSOR_H

#include <cstdio>

#include "aurix/decoder/DecoderInterface.h"

struct stb_vorbis;

namespace aurix
{

class DecoderStbVorbis;

//! A playing Vorbis sound. The library reads through a stdio stream whose functions are the stream
//! cursor's (the library has no reader-callback opener of its own). Only frame 0 can be sought.
class DecoderStbVorbisCursor : public DecoderCursorInterface
{
public:
	//! Opens the library; a stream it refuses gives an all-zero format and a log line.
	DecoderStbVorbisCursor(DecoderStbVorbis* decoder, StreamCursorInterface* streamCursor);
	~DecoderStbVorbisCursor() override;

	DecoderStbVorbisCursor(const DecoderStbVorbisCursor&) = delete;
	DecoderStbVorbisCursor& operator=(const DecoderStbVorbisCursor&) = delete;

	//! Interleaved 16-bit; a looping sound returns a short block at its end and wraps for the next call.
	std::int32_t Decode(void* buffer, std::int32_t bytes) override;
	//! Frames delivered below the total.
	bool HasData() override { return Handle && Delivered < Format.totalFrames; }
	//! Frame 0 only.
	int Seek(std::int32_t frame) override;

private:
	std::FILE* Reader = nullptr;
	stb_vorbis* Handle = nullptr;
	std::int32_t Delivered = 0;
	char* Work = nullptr; // the library's working memory, owned
};

} // namespace aurix

#endif
