#ifndef LUMORA_SCENE_STREAMRECORDS_H
#define LUMORA_SCENE_STREAMRECORDS_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/scene/CMeshBuffer.h"

// The binary records of one mesh buffer (vertex streams, then primitive stream), as the
// batch-mesh container stores them. With swap every multi-byte field and element is written and
// read byte-reversed (big-endian files). Readers check every count, type and size against the
// file before anything is allocated, and refuse a malformed record with a log line.
namespace lumora
{
namespace io
{
class IReadFile;
class IWriteFile;

//! The six header fields of a primitive-stream record.
struct SPrimitiveStreamDesc
{
	std::uint32_t PrimitiveType = 0;
	std::uint32_t IndexType = 255;
	std::uint32_t IndexCount = 0;
	std::uint32_t PrimitiveCount = 0;
	std::uint32_t VertexStart = 0;
	std::uint32_t VertexEnd = 0;
};

//! Writes the vertex-stream record (streams with a buffer); answers the bytes before the vertex
//! data, 0 when there is no stream to write.
std::uint32_t save(const boost::intrusive_ptr<const video::CVertexStreams>& streams, IWriteFile* file, bool swap);
//! Writes the primitive-stream record; answers 24.
std::uint32_t save(const video::CPrimitiveStream& primitives, IWriteFile* file, bool swap);
//! Writes the flag byte and both records; the vertex data's offset from the record start and the
//! primitive header size (24) go to the out-parameters when given. False when nothing was written.
bool save(const boost::intrusive_ptr<const scene::CMeshBuffer>& buffer, IWriteFile* file, bool swap,
		  std::uint32_t* vertexDataOffset = nullptr, std::uint32_t* primitiveHeaderSize = nullptr);

//! The vertex stride the writer uses for the set: the streams packed with each at a multiple of
//! its element size, rounded up to the first stream's element size.
std::uint32_t getVertexStreamsStride(const boost::intrusive_ptr<const video::CVertexStreams>& streams);

//! A stream set whose streams share one new vertex buffer; null when refused.
boost::intrusive_ptr<video::CVertexStreams> loadVS(IReadFile* file, bool swap, video::IVideoDriver* driver);
//! The primitive stream with a new index buffer (none for index type 255); ok false when refused.
video::CPrimitiveStream loadPS(IReadFile* file, bool swap, video::IVideoDriver* driver, bool* ok = nullptr);
//! A new mesh buffer; null when refused.
boost::intrusive_ptr<scene::CMeshBuffer> loadMB(IReadFile* file, bool swap, video::IVideoDriver* driver);
//! The layout of a mesh-buffer record without its data (streams without buffers), the primitive
//! header in out, the file left after the record; null when refused.
boost::intrusive_ptr<video::CVertexStreams> loadHeadersAndSkipData(IReadFile* file, SPrimitiveStreamDesc& out,
																	bool swap);

} // namespace io
} // namespace lumora

#endif
