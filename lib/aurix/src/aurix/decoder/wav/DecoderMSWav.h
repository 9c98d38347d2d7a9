#ifndef AURIX_DECODER_WAV_DECODERMSWAV_H
#define AURIX_DECODER_WAV_DECODERMSWAV_H

#include "aurix/decoder/DecoderInterface.h"
#include "aurix/decoder/wav/WavHeader.h"

namespace aurix
{

//! Decoder type 1: RIFF WAVE files of linear PCM (tag 1) or IMA ADPCM (tag 17). The first cursor
//! parses the chunk structure; every later cursor shares it.
class DecoderMSWav : public DecoderInterface
{
public:
	//! A cursor with a PCM or IMA ADPCM sub-decoder, or with an all-zero format (and a log line)
	//! when the file is not RIFF WAVE or its format cannot be played.
	DecoderCursorInterface* CreateCursor(StreamCursorInterface* streamCursor) override;
	int GetDecoderType() const override { return EDT_WAV; }

	//! Walks the chunks from the start and puts the cursor back where it was. A chunk that runs past
	//! the end of the data ends the walk; a "data" chunk is then kept with the bytes present.
	void Parse(StreamCursorInterface* streamCursor);

	const WavHeader& GetHeader() const { return Header; }
	bool NeedsParse() const { return NeedParse; }

private:
	WavHeader Header;
	bool NeedParse = true;
};

} // namespace aurix

#endif
