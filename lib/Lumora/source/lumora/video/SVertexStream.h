#ifndef LUMORA_VIDEO_SVERTEXSTREAM_H
#define LUMORA_VIDEO_SVERTEXSTREAM_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/video/EVertexAttribute.h"
#include "lumora/video/IBuffer.h"

namespace lumora
{
namespace video
{

//! One vertex attribute's data: vertex i lies at buffer data + Offset + i x Stride and holds
//! ComponentCount components of ValueType. An empty stream has no buffer, offset 0, value type
//! EVAVT_NONE, no components and stride 0.
struct SVertexStream
{
	boost::intrusive_ptr<IBuffer> Buffer;
	std::uint32_t Offset = 0;
	std::uint16_t Attribute = EVA_NONE;   // E_VERTEX_ATTRIBUTE
	std::uint16_t ValueType = EVAVT_NONE; // E_VERTEX_ATTRIBUTE_VALUE_TYPE
	std::uint16_t ComponentCount = 0;
	std::uint16_t Stride = 0;

	//! Drops the buffer and clears the layout; the attribute stays.
	void setEmpty();

	//! Bytes of one vertex of this stream (components x component size).
	std::uint32_t getVertexBytes() const { return ComponentCount * getVertexValueTypeSize(ValueType); }
	//! Bytes from one vertex to the next: the stride, or the vertex size when the stride is 0.
	std::uint32_t getStep() const { return Stride != 0 ? Stride : getVertexBytes(); }

	//! Copies the source's vertices [first, end) to this stream's vertices from destinationFirst
	//! on, vertex by vertex (this stream's vertex size each). A source stride of 0 copies nothing.
	//! False with a log line, and nothing copied, when either buffer is missing or cannot be
	//! mapped, or when any vertex would lie outside its buffer.
	bool copyStream(const SVertexStream& source, std::uint32_t first, std::uint32_t end, std::int32_t destinationFirst);

	//! True when vertices [first, end) of this stream, each `bytes` long, lie inside `size` bytes.
	bool rangeFits(std::uint32_t first, std::uint32_t end, std::uint32_t bytes, std::uint32_t size) const;
};

//! A stream description handed to CVertexStreams::setupStreams; the buffer is referenced when
//! the description is applied.
struct SVertexStreamData
{
	IBuffer* Buffer = nullptr;
	std::uint32_t Offset = 0;
	std::uint32_t ValueType = EVAVT_NONE;
	std::uint16_t ComponentCount = 0;
	std::uint16_t Stride = 0;
};

} // namespace video
} // namespace lumora

#endif
