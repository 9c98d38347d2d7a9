#ifndef AURIX_DECODER_DECODERINTERFACE_H
#define AURIX_DECODER_DECODERINTERFACE_H

#include <cstdint>

#include "aurix/core/AurixObject.h"
#include "aurix/core/PcmFormat.h"

namespace aurix
{

class DecoderCursorInterface;
class StreamCursorInterface;

//! Decoder types, fixed by the order in which the engine registers its decoder factories.
enum E_DECODER_TYPE : int
{
	EDT_RAW = 0,       //!< interleaved PCM of a given format (`DecoderRaw`)
	EDT_WAV = 1,       //!< RIFF WAVE, PCM or IMA ADPCM (`DecoderMSWav`)
	EDT_VORBIS = 2,    //!< Ogg Vorbis (`DecoderStbVorbis`)
	EDT_MUSEPACK = 3,  //!< Musepack SV8 (`DecoderMPC8`)
	EDT_NATIVE = 4,    //!< the interactive-music container (`DecoderNative`)
	EDT_COUNT
};

//! Names of the decoder types, indexed by E_DECODER_TYPE.
extern const char* const DecoderTypeNames[EDT_COUNT];

//! Made once per sound data; makes one cursor per playing instance.
class DecoderInterface : public AurixObject
{
public:
	virtual ~DecoderInterface() = default;

	//! A cursor reading the stream cursor (not owned), its format filled at once (all 0 when the
	//! data cannot be read); null only when memory is exhausted.
	virtual DecoderCursorInterface* CreateCursor(StreamCursorInterface* streamCursor) = 0;
	//! Destroys a cursor of this decoder; null does nothing.
	virtual void DestroyCursor(DecoderCursorInterface* cursor);
	virtual int GetDecoderType() const = 0;
	//! The raw decoder's format; null for the others.
	virtual const void* GetDecoderParams() const { return nullptr; }
};

//! One playing instance: delivers interleaved 16-bit PCM (8-bit for 8-bit PCM WAV) from its stream cursor.
class DecoderCursorInterface : public AurixObject
{
public:
	DecoderCursorInterface(DecoderInterface* decoder, StreamCursorInterface* streamCursor)
		: Decoder(decoder), StreamCursor(streamCursor) {}
	virtual ~DecoderCursorInterface() = default;

	//! Fills up to `bytes` bytes; the count written.
	virtual std::int32_t Decode(void* buffer, std::int32_t bytes) = 0;
	//! Points `*buffer` into the stream when it can (raw over memory), else decodes into `*buffer`.
	virtual std::int32_t DecodeInPlace(void** buffer, std::int32_t bytes);
	//! True while frames remain.
	virtual bool HasData() = 0;
	//! `Seek` (0).
	virtual int Rewind() { return Seek(0); }
	//! 0, or -1 beyond the total or when not supported.
	virtual int Seek(std::int32_t frame) = 0;
	virtual void SetLoop(bool loop) { Loop = loop; }
	virtual StreamCursorInterface* GetStreamCursor() const { return StreamCursor; }
	virtual int SupportsPointer() const { return 0; }

	const PcmFormat& GetFormat() const { return Format; }
	DecoderInterface* GetDecoder() const { return Decoder; }
	bool IsLooping() const { return Loop; }

protected:
	PcmFormat Format;
	DecoderInterface* Decoder;
	StreamCursorInterface* StreamCursor;
	bool Loop = false;
};

} // namespace aurix

#endif
