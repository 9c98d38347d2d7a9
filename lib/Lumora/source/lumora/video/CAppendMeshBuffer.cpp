/*
 * Holds the vertex and index buffer pair that draws are baked into, together with the stream set
 * describing its vertex layout. The layout is built in two steps: configureStream attaches a
 * stream to the vertex buffer, then adjustStride gives the configured streams their common stride.
 * Writers call mapBuffers before touching the bytes and unmapBuffers before the buffers are handed
 * on, while reset goes back to an unconfigured layout with stride 1.
 */
#include "lumora/scene/CAppendMeshBuffer.h"

#include <new>

#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace scene
{

CAppendMeshBuffer::CAppendMeshBuffer(std::uint32_t vertexBytes, std::uint32_t indexBytes, video::IVideoDriver* driver,
									 video::E_BUFFER_USAGE usage, std::uint32_t attributeMask)
	: VertexCapacity(vertexBytes), IndexCapacity(indexBytes)
{
	VertexStreams = video::CVertexStreams::allocate(attributeMask);
	PrimitiveStream = video::CPrimitiveStream(nullptr, 0, 0, 0, 0, video::EIT_16BIT, video::EPT_TRIANGLES);
	Flag = 1;
	// Without a driver there are no buffers, and mapBuffers later returns false.
	if (driver == nullptr)
		return;
	// Zeroed: a batch drawn over bytes no bake wrote then reads vertex 0, never past the buffer.
	std::uint8_t* vertices = vertexBytes != 0 ? new (std::nothrow) std::uint8_t[vertexBytes]() : nullptr;
	std::uint8_t* indices = indexBytes != 0 ? new (std::nothrow) std::uint8_t[indexBytes]() : nullptr;
	// A buffer whose memory could not be had holds nothing: the capacity says so.
	if (vertices == nullptr)
		VertexCapacity = 0;
	if (indices == nullptr)
		IndexCapacity = 0;
	VertexBuffer = driver->createBuffer(video::EBT_VERTEX, usage, VertexCapacity, vertices, true);
	IndexBuffer = driver->createBuffer(video::EBT_INDEX, usage, IndexCapacity, indices, true);
	OwnsData = true;
	PrimitiveStream.IndexBuffer = IndexBuffer;
}

CAppendMeshBuffer::~CAppendMeshBuffer()
{
	// Unmapping goes through the buffer pointers, so it has to come before they are released.
	unmapBuffers();
	PrimitiveStream.IndexBuffer.reset();
	VertexBuffer.reset();
	IndexBuffer.reset();
}

void CAppendMeshBuffer::reset()
{
	unmapBuffers();
	clear();
	if (VertexStreams)
		for (std::uint8_t index : ConfiguredStreams)
			if (video::SVertexStream* stream = VertexStreams->getStream(static_cast<video::E_VERTEX_ATTRIBUTE>(index));
				stream != VertexStreams->end())
				stream->setEmpty();
	ConfiguredStreams.clear();
	VertexStride = 1;
}

void CAppendMeshBuffer::configureStream(unsigned char index, int offset, video::E_VERTEX_ATTRIBUTE_VALUE_TYPE type,
										unsigned short count)
{
	if (!VertexStreams || offset < 0)
		return;
	video::SVertexStream* stream = VertexStreams->getStream(static_cast<video::E_VERTEX_ATTRIBUTE>(index));
	if (stream == VertexStreams->end())
		return;
	stream->Buffer = VertexBuffer;
	stream->Offset = static_cast<std::uint32_t>(offset);
	stream->ValueType = static_cast<std::uint16_t>(type);
	stream->ComponentCount = count;
	// Stays 0 until adjustStride runs, which finds this stream again through ConfiguredStreams.
	stream->Stride = 0;
	ConfiguredStreams.push_back(index);
}

void CAppendMeshBuffer::adjustStride(unsigned short stride)
{
	if (!VertexStreams)
		return;
	for (std::uint8_t index : ConfiguredStreams)
		if (video::SVertexStream* stream = VertexStreams->getStream(static_cast<video::E_VERTEX_ATTRIBUTE>(index));
			stream != VertexStreams->end())
			stream->Stride = stride;
	// The room left in a batch is worked out by dividing by VertexStride, so a stride of 0 is
	// stored as 1.
	VertexStride = stride != 0 ? stride : 1;
	VertexStreams->updateStates(false);
}

bool CAppendMeshBuffer::mapBuffers()
{
	if (MappedVertices != nullptr && MappedIndices != nullptr)
		return true;
	if (!VertexBuffer || !IndexBuffer)
		return false;
	// Each side is mapped only if it is not mapped yet, so a call after a half-failed one retries
	// just the missing side. The side that did map stays mapped until unmapBuffers.
	if (MappedVertices == nullptr)
		MappedVertices = static_cast<std::uint8_t*>(VertexBuffer->map(video::EBMA_CPU_WRITE));
	if (MappedIndices == nullptr)
		MappedIndices = static_cast<std::uint8_t*>(IndexBuffer->map(video::EBMA_CPU_WRITE));
	return MappedVertices != nullptr && MappedIndices != nullptr;
}

void CAppendMeshBuffer::unmapBuffers()
{
	if (MappedVertices != nullptr)
		VertexBuffer->unmap();
	if (MappedIndices != nullptr)
		IndexBuffer->unmap();
	MappedVertices = nullptr;
	MappedIndices = nullptr;
}

} // namespace scene
} // namespace lumora
