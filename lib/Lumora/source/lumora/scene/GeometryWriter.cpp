/*
 * Allocates the index and vertex buffers of one mesh buffer, gives shapes write access to them by
 * vertex number and attribute, and wraps the result in a mesh. The constructor fixes both sizes
 * and looks up the attribute streams once. After that map() has to come before any write, because
 * the setters and getters find their bytes through the mapped pointer. finish() ends the mapping
 * and hands the buffer to a new mesh.
 */
#include "lumora/scene/GeometryWriter.h"

#include <cstring>

#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace scene
{
namespace
{
// Turns the end() that stands for an absent attribute into null, which is what at() tests for.
const video::SVertexStream* findStream(const video::CVertexStreams& streams, video::E_VERTEX_ATTRIBUTE attribute)
{
	const video::SVertexStream* stream = streams.getStream(attribute);
	return stream != streams.end() ? stream : nullptr;
}
} // namespace

CGeometryWriter::CGeometryWriter(video::IVideoDriver* driver, std::uint32_t mask, std::uint32_t vertexCount,
								 std::uint32_t indexCount)
{
	const std::uint32_t indexBytes = indexCount * 2;
	boost::intrusive_ptr<video::IBuffer> indexBuffer = driver->createBuffer(
		video::EBT_INDEX, video::EBU_CLIENT, indexBytes, new unsigned char[indexBytes == 0 ? 1 : indexBytes](), true);
	boost::intrusive_ptr<video::CVertexStreams> streams = video::CVertexStreams::allocate(mask);
	Buffer = new CMeshBuffer(streams, video::CPrimitiveStream(indexBuffer, 0, indexCount, 0, vertexCount,
															  video::EIT_16BIT, video::EPT_TRIANGLES));
	// Created empty because the stride is known only once setupStreams has laid out the streams;
	// reset() then gives it the real size. A stride of 36 and 24 vertices make 864 bytes, zeroed,
	// so attributes a shape never sets read as 0.
	VertexBuffer = driver->createBuffer(video::EBT_VERTEX, video::EBU_CLIENT, 0, nullptr, true);
	Stride = streams->setupStreams(VertexBuffer, streams->getAttributeMask());
	streams->setVertexCount(vertexCount);
	const std::uint32_t vertexBytes = vertexCount * Stride;
	VertexBuffer->reset(vertexBytes, new unsigned char[vertexBytes == 0 ? 1 : vertexBytes](), true);
	// These point into the streams object that belongs to Buffer, so they are good for as long as
	// the writer holds it.
	Position = findStream(*streams, video::EVA_POSITION);
	Normal = findStream(*streams, video::EVA_NORMAL);
	TexCoord = findStream(*streams, video::EVA_TEXCOORD0);
	Color = findStream(*streams, video::EVA_COLOR0);
}

CGeometryWriter::~CGeometryWriter() { unmap(); }

void CGeometryWriter::map(video::E_BUFFER_MAP_ACCESS indexAccess, video::E_BUFFER_MAP_ACCESS vertexAccess)
{
	// Ends an earlier mapping first, so that mapping twice does not leave one open.
	unmap();
	Indices = static_cast<std::uint16_t*>(Buffer->getPrimitiveStream().IndexBuffer->map(indexAccess));
	Vertices = static_cast<std::uint8_t*>(VertexBuffer->map(vertexAccess));
}

// Clearing the pointers makes a second call do nothing, which the destructor relies on after
// finish().
void CGeometryWriter::unmap()
{
	if (Indices != nullptr)
		Buffer->getPrimitiveStream().IndexBuffer->unmap();
	if (Vertices != nullptr)
		VertexBuffer->unmap();
	Indices = nullptr;
	Vertices = nullptr;
}

// Offset 12, stride 36 and vertex 2 give byte 84. The vertex number is not checked against the
// count, so callers keep it in range.
std::uint8_t* CGeometryWriter::at(const video::SVertexStream* stream, std::uint32_t vertex) const
{
	if (stream == nullptr || Vertices == nullptr)
		return nullptr;
	return Vertices + stream->Offset + static_cast<std::size_t>(vertex) * stream->Stride;
}

void CGeometryWriter::setPosition(std::uint32_t vertex, const core::vector3d<float>& position)
{
	if (std::uint8_t* target = at(Position, vertex))
	{
		// Goes through a plain array so that the stored layout does not depend on vector3d's own.
		const float values[3] = {position.X, position.Y, position.Z};
		std::memcpy(target, values, sizeof(values));
	}
}

void CGeometryWriter::setNormal(std::uint32_t vertex, const core::vector3d<float>& normal)
{
	if (std::uint8_t* target = at(Normal, vertex))
	{
		const float values[3] = {normal.X, normal.Y, normal.Z};
		std::memcpy(target, values, sizeof(values));
	}
}

void CGeometryWriter::setTexCoord(std::uint32_t vertex, float u, float v)
{
	if (std::uint8_t* target = at(TexCoord, vertex))
	{
		const float values[2] = {u, v};
		std::memcpy(target, values, sizeof(values));
	}
}

void CGeometryWriter::setColor(std::uint32_t vertex, std::uint32_t color)
{
	if (std::uint8_t* target = at(Color, vertex))
		std::memcpy(target, &color, sizeof(color));
}

core::vector3d<float> CGeometryWriter::getPosition(std::uint32_t vertex) const
{
	float values[3] = {0, 0, 0};
	if (const std::uint8_t* source = at(Position, vertex))
		std::memcpy(values, source, sizeof(values));
	return core::vector3d<float>(values[0], values[1], values[2]);
}

float CGeometryWriter::getTexCoordU(std::uint32_t vertex) const
{
	float u = 0;
	if (const std::uint8_t* source = at(TexCoord, vertex))
		std::memcpy(&u, source, sizeof(u));
	return u;
}

// Copies from the start of the vertex, not from a stream's offset, so all its interleaved
// attributes go along. Both vertices have to lie in the buffer.
void CGeometryWriter::copyVertex(std::uint32_t from, std::uint32_t to)
{
	if (Vertices != nullptr && Stride != 0)
		std::memmove(Vertices + static_cast<std::size_t>(to) * Stride, Vertices + static_cast<std::size_t>(from) * Stride,
					 Stride);
}

boost::intrusive_ptr<CMesh> CGeometryWriter::finish(const boost::intrusive_ptr<video::CMaterial>& material,
													const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map)
{
	// Pointers taken from indices() are no longer valid after this.
	unmap();
	boost::intrusive_ptr<CMesh> mesh(new CMesh);
	mesh->addMeshBuffer(Buffer, material, map);
	// Has to follow addMeshBuffer, since an empty mesh has nothing to measure.
	mesh->recalculateBoundingBox();
	return mesh;
}

} // namespace scene
} // namespace lumora
