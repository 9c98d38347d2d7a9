#ifndef AURIX_DECODER_VORBIS_DECODERSTBVORBIS_H
#define AURIX_DECODER_VORBIS_DECODERSTBVORBIS_H

#include "aurix/decoder/DecoderInterface.h"

namespace aurix
{

//! Decoder type 2: Ogg Vorbis through stb_vorbis, reading the cursor's stream cursor. The decoder
//! opens nothing itself; each cursor opens the library on its own stream cursor.
class DecoderStbVorbis : public DecoderInterface
{
public:
	DecoderCursorInterface* CreateCursor(StreamCursorInterface* streamCursor) override;
	int GetDecoderType() const override { return EDT_VORBIS; }
};

} // namespace aurix

#endif
