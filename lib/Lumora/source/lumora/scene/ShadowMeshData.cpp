/*
 * Copies a mesh buffer's triangle indices and, on request, its positions into plain arrays,
 * widening indices to 32 bits and undoing position scaling. The vertex count is taken first
 * because readIndices checks each index against it. Buffers are mapped only after their size has
 * been checked, and a mapping that succeeded is released before the reader returns.
 */
#include "lumora/scene/ShadowMeshData.h"

#include <cstring>

#include "lumora/os/Printer.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora/video/IBuffer.h"

namespace lumora
{
namespace scene
{
namespace
{
bool readIndices(const video::CPrimitiveStream& primitives, std::uint32_t vertexCount, std::vector<std::uint32_t>& out)
{
	out.clear();
	if (primitives.PrimitiveType != video::EPT_TRIANGLES)
	{
		os::Printer::log("Shadow volume: only triangle lists cast shadows", ELL_WARNING);
		return false;
	}
	// Drops a trailing partial triangle: 8 indices count as 6.
	const std::uint32_t count = primitives.IndexCount - primitives.IndexCount % 3;
	if (primitives.IndexType == video::EIT_NONE || !primitives.IndexBuffer)
	{
		// Without indices, triangle k uses vertices 3k to 3k + 2, so the count itself must stay
		// within the vertices.
		if (count > vertexCount)
		{
			os::Printer::log("Shadow volume: the triangles use more vertices than the buffer has", ELL_ERROR);
			return false;
		}
		out.resize(count);
		for (std::uint32_t i = 0; i < count; ++i)
			out[i] = i;
		return true;
	}
	const std::uint32_t width = video::getIndexTypeSize(primitives.IndexType);
	const video::IBuffer& buffer = *primitives.IndexBuffer;
	// Summed in 64 bits, so a large offset or count cannot wrap and slip under the buffer size.
	const std::uint64_t end = std::uint64_t(primitives.IndexOffset) + std::uint64_t(count) * width;
	if (width == 0 || end > buffer.getSize())
	{
		os::Printer::log("Shadow volume: the index data leaves its buffer", ELL_ERROR);
		return false;
	}
	const auto* bytes = static_cast<const std::uint8_t*>(buffer.map(video::EBRMA_CURRENT));
	if (bytes == nullptr)
	{
		os::Printer::log("Shadow volume: the index data cannot be read", ELL_ERROR);
		return false;
	}
	bytes += primitives.IndexOffset;
	out.resize(count);
	bool inside = true;
	// Stops at the first index out of range; the failure is reported only after the unmap below,
	// so both outcomes release the mapping.
	for (std::uint32_t i = 0; i < count && inside; ++i)
	{
		std::uint32_t index = 0;
		if (width == 1)
			index = bytes[i];
		else if (width == 2)
		{
			std::uint16_t v;
			// Copied rather than read through a cast pointer, as IndexOffset may leave the data
			// unaligned.
			std::memcpy(&v, bytes + 2 * i, 2);
			index = v;
		}
		else
			std::memcpy(&index, bytes + 4 * i, 4);
		out[i] = index;
		inside = index < vertexCount;
	}
	buffer.unmap();
	if (!inside)
	{
		os::Printer::log("Shadow volume: an index points past the buffer's vertices", ELL_ERROR);
		return false;
	}
	return true;
}

bool readPositions(const video::CVertexStreams& streams, std::vector<core::vector3d<float>>& out)
{
	const video::SVertexStream* stream = streams.getStream(video::EVA_POSITION);
	const std::uint32_t count = streams.getVertexCount();
	out.resize(count);
	if (count == 0)
		return true;
	// The comparison with end() comes first, since the tests after it dereference the stream.
	if (stream == streams.end() || !stream->Buffer || stream->ValueType != video::EVAVT_FLOAT ||
		stream->ComponentCount < 3)
	{
		os::Printer::log("Shadow volume: the buffer has no float positions", ELL_ERROR);
		return false;
	}
	const std::uint32_t step = stream->getStep();
	// The last vertex needs only its 12 position bytes, not a whole step: 3 vertices at step 16
	// from offset 0 need 2 * 16 + 12 = 44 bytes. The early return for a zero count keeps count - 1
	// from wrapping.
	if (std::uint64_t(stream->Offset) + std::uint64_t(count - 1) * step + 12 > stream->Buffer->getSize())
	{
		os::Printer::log("Shadow volume: the positions leave their buffer", ELL_ERROR);
		return false;
	}
	const auto* bytes = static_cast<const std::uint8_t*>(
		static_cast<const video::IBuffer&>(*stream->Buffer).map(video::EBRMA_CURRENT));
	if (bytes == nullptr)
	{
		os::Printer::log("Shadow volume: the positions cannot be read", ELL_ERROR);
		return false;
	}
	core::vector3d<float> scale(1, 1, 1), offset(0, 0, 0);
	// Pair 0 holds the scale, then the offset; a stored 0.5 with scale 10 and offset 2 becomes 7.
	if (streams.hasState(video::EVSS_QUANTIZED))
	{
		scale = streams.getPair(0)[0];
		offset = streams.getPair(0)[1];
	}
	for (std::uint32_t i = 0; i < count; ++i)
	{
		float p[3];
		std::memcpy(p, bytes + stream->Offset + std::size_t(i) * step, sizeof(p));
		out[i] = core::vector3d<float>(p[0] * scale.X + offset.X, p[1] * scale.Y + offset.Y, p[2] * scale.Z + offset.Z);
	}
	stream->Buffer->unmap();
	return true;
}
} // namespace

bool readShadowMeshData(const CMeshBuffer& buffer, bool withPositions, SShadowMeshData& data)
{
	const boost::intrusive_ptr<video::CVertexStreams>& streams = buffer.getVertexStreams();
	if (!streams)
	{
		os::Printer::log("Shadow volume: the mesh buffer has no vertices", ELL_ERROR);
		return false;
	}
	data.VertexCount = streams->getVertexCount();
	if (!readIndices(buffer.getPrimitiveStream(), data.VertexCount, data.Indices))
		return false;
	return !withPositions || readPositions(*streams, data.Positions);
}

} // namespace scene
} // namespace lumora
