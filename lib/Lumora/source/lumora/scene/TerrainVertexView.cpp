/*
 * Gives access by vertex index to the attributes of a mapped, interleaved vertex buffer. The
 * constructor maps the position stream's buffer and keeps its stride, the usable vertex count and
 * a byte offset for each attribute. The accessors turn offset and index into an address through
 * at(), and the destructor unmaps. An offset of -1 marks an absent stream: reading it gives zeros
 * and writing it does nothing.
 */
#include "lumora/scene/TerrainVertexView.h"

#include <cstring>

#include "lumora/video/IBuffer.h"

namespace lumora
{
namespace scene
{
namespace
{
std::int32_t offsetOf(const video::CVertexStreams& streams, video::E_VERTEX_ATTRIBUTE attribute)
{
	const video::SVertexStream* stream = streams.getStream(attribute);
	if (stream == streams.end() || !stream->Buffer)
		return -1;
	return static_cast<std::int32_t>(stream->Offset);
}
} // namespace

CTerrainVertexView::CTerrainVertexView(const CMeshBuffer& buffer, bool write)
{
	const boost::intrusive_ptr<video::CVertexStreams>& streams = buffer.getVertexStreams();
	if (!streams)
		return;
	const video::SVertexStream* position = streams->getStream(video::EVA_POSITION);
	if (position == streams->end() || !position->Buffer)
		return;
	Buffer = position->Buffer;
	Data = write ? static_cast<std::uint8_t*>(Buffer->map(video::EBMA_CPU_WRITE))
				 : static_cast<std::uint8_t*>(const_cast<void*>(Buffer->map(video::EBRMA_CPU)));
	// A failed map leaves the vertex count at zero, so at() refuses every index and the destructor
	// does not unmap.
	if (Data == nullptr)
		return;
	Stride = position->getStep();
	ByteCount = Buffer->getSize();
	// Only whole strides count, capped by the stream set's own number: 100 bytes at stride 32 give
	// 3 vertices, or 2 if the set has 2.
	VertexCount = Stride != 0 ? ByteCount / Stride : 0;
	if (streams->getVertexCount() < VertexCount)
		VertexCount = streams->getVertexCount();
	PositionOffset = static_cast<std::int32_t>(position->Offset);
	NormalOffset = offsetOf(*streams, video::EVA_NORMAL);
	TexCoordOffset[0] = offsetOf(*streams, video::EVA_TEXCOORD0);
	TexCoordOffset[1] = offsetOf(*streams, video::EVA_TEXCOORD1);
	ColorOffset = offsetOf(*streams, video::EVA_COLOR0);
}

CTerrainVertexView::~CTerrainVertexView()
{
	if (Data != nullptr)
		Buffer->unmap();
}

float* CTerrainVertexView::at(std::int32_t offset, std::uint32_t vertex) const
{
	if (offset < 0 || vertex >= VertexCount)
		return nullptr;
	// Vertex 2 at stride 32 with offset 12 lies at byte 76.
	return reinterpret_cast<float*>(Data + static_cast<std::size_t>(vertex) * Stride + offset);
}

core::vector3d<float> CTerrainVertexView::readVector(std::int32_t offset, std::uint32_t vertex) const
{
	float values[3] = {0, 0, 0};
	// The zeros stay when at() answers null.
	if (const float* source = at(offset, vertex))
		std::memcpy(values, source, sizeof(values));
	return core::vector3d<float>(values[0], values[1], values[2]);
}

void CTerrainVertexView::writeVector(std::int32_t offset, std::uint32_t vertex, const core::vector3d<float>& value)
{
	if (float* target = at(offset, vertex))
	{
		const float values[3] = {value.X, value.Y, value.Z};
		std::memcpy(target, values, sizeof(values));
	}
}

void CTerrainVertexView::setTexCoord(std::uint32_t set, std::uint32_t vertex, float u, float v)
{
	if (float* target = at(TexCoordOffset[set], vertex))
	{
		const float values[2] = {u, v};
		std::memcpy(target, values, sizeof(values));
	}
}

void CTerrainVertexView::getTexCoord(std::uint32_t set, std::uint32_t vertex, float& u, float& v) const
{
	float values[2] = {0, 0};
	if (const float* source = at(TexCoordOffset[set], vertex))
		std::memcpy(values, source, sizeof(values));
	u = values[0];
	v = values[1];
}

void CTerrainVertexView::setColor(std::uint32_t vertex, std::uint32_t color)
{
	// The float pointer serves only as an address here; the colour's four bytes are copied
	// unconverted.
	if (float* target = at(ColorOffset, vertex))
		std::memcpy(target, &color, sizeof(color));
}

} // namespace scene
} // namespace lumora
