#include "aurix/decoder/AurixFactories.h"

#include "aurix/decoder/musepack/DecoderMPC8.h"
#include "aurix/decoder/native/DecoderNative.h"
#include "aurix/decoder/raw/DecoderRaw.h"
#include "aurix/decoder/vorbis/DecoderStbVorbis.h"
#include "aurix/decoder/wav/DecoderMSWav.h"
#include "aurix/stream/StreamCFile.h"
#include "aurix/stream/StreamMemoryBuffer.h"
#include "lumora/os/Printer.h"

namespace aurix
{

StreamInterface* CreateStream(int type, const void* argument)
{
	switch (type)
	{
	case EST_MEMORY:
		return new StreamMemoryBuffer(static_cast<const MemoryStreamDesc*>(argument));
	case EST_FILE:
		return new StreamCFile(static_cast<const char*>(argument));
	default:
		lumora::os::Printer::logf(lumora::ELL_ERROR, "aurix: unknown stream type %d", type);
		return nullptr;
	}
}

DecoderInterface* CreateDecoder(int type, const void* params)
{
	switch (type)
	{
	case EDT_RAW:
		return new DecoderRaw(static_cast<const PcmFormat*>(params));
	case EDT_WAV:
		return new DecoderMSWav();
	case EDT_VORBIS:
		return new DecoderStbVorbis();
	case EDT_MUSEPACK:
		return new DecoderMPC8(static_cast<const MPC8DecoderParams*>(params));
	case EDT_NATIVE:
		return new DecoderNative();
	default:
		lumora::os::Printer::logf(lumora::ELL_ERROR, "aurix: no decoder of type %d", type);
		return nullptr;
	}
}

} // namespace aurix
