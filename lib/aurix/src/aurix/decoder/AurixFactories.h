#ifndef AURIX_DECODER_AURIXFACTORIES_H
#define AURIX_DECODER_AURIXFACTORIES_H

namespace aurix
{

class DecoderInterface;
class StreamInterface;

//! A stream of a type of E_STREAM_TYPE: a `MemoryStreamDesc*` for memory, a path for a file;
//! null for an unknown type or exhausted memory.
StreamInterface* CreateStream(int type, const void* argument);

//! A decoder of a type of E_DECODER_TYPE with its optional parameters (a `PcmFormat*` for raw, an
//! `MPC8DecoderParams*` for Musepack); null for an unknown type.
DecoderInterface* CreateDecoder(int type, const void* params);

} // namespace aurix

#endif
