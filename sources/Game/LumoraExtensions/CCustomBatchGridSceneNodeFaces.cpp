// The grid node's collision builder of the city's compile and its loaded-batch operation.
#include <cmath>
#include <cstring>

#include "Game/LumoraExtensions/CCustomBatchGridSceneNode.h"
#include "Game/LumoraExtensions/SegmentGameData.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/EPrimitiveType.h"
#include "lumora/video/IBuffer.h"

namespace custom_batch_grid_faces
{
using lumora::core::vector3df;

//! A source's float positions, read within their buffer.
struct SPositions
{
	// Borrowed from the stream's buffer, so this struct must not outlive that buffer.
	const std::uint8_t* Data = nullptr;
	std::size_t Bytes = 0;
	std::uint32_t Offset = 0;
	std::uint32_t Stride = 0;

	bool at(std::uint32_t v, vector3df& out) const
	{
		// Widened to size_t before multiplying, so a large vertex number does not wrap in 32 bits.
		const std::size_t from = std::size_t(Offset) + std::size_t(v) * Stride;
		// Three floats take 12 bytes: with offset 0 and stride 32, vertex 2 starts at byte 64 and
		// needs a buffer of at least 76.
		if (from + 12 > Bytes)
			return false;
		float xyz[3];
		// Copied bytewise because offset and stride need not leave the floats aligned.
		std::memcpy(xyz, Data + from, sizeof(xyz));
		out.set(xyz[0], xyz[1], xyz[2]);
		return true;
	}
};

// Fills out only when it returns true; streams with a value type other than float or with fewer
// than three components are turned down.
bool positionsOf(const lumora::scene::SSegmentRecord& source, SPositions& out)
{
	if (!source.Streams)
		return false;
	const lumora::video::SVertexStream* stream = source.Streams->getStream(lumora::video::EVA_POSITION);
	if (stream == source.Streams->end() || !stream->Buffer || stream->Buffer->getData() == nullptr ||
		stream->ValueType != lumora::video::EVAVT_FLOAT || stream->ComponentCount < 3)
		return false;
	out.Data = static_cast<const std::uint8_t*>(stream->Buffer->getData());
	out.Bytes = stream->Buffer->getSize();
	out.Offset = stream->Offset;
	// A stride of 0 means tightly packed positions, 12 bytes apart.
	out.Stride = stream->Stride != 0 ? stream->Stride : 12;
	return true;
}

//! Index k of the draw, as a source vertex number; false past the index buffer.
bool indexAt(const lumora::video::CPrimitiveStream& p, std::uint32_t k, std::uint32_t& out)
{
	// Without an index buffer the draw takes consecutive vertices, starting at VertexStart.
	if (!p.IndexBuffer)
	{
		out = p.VertexStart + k;
		return true;
	}
	const std::uint32_t size = lumora::video::getIndexTypeSize(p.IndexType);
	// IndexOffset counts bytes while k counts indices: offset 100, k 5 and 16-bit indices give
	// byte 110.
	const std::size_t from = std::size_t(p.IndexOffset) + std::size_t(k) * size;
	if ((size != 2 && size != 4) || p.IndexBuffer->getData() == nullptr || from + size > p.IndexBuffer->getSize())
		return false;
	const auto* bytes = static_cast<const std::uint8_t*>(p.IndexBuffer->getData()) + from;
	if (size == 2)
	{
		std::uint16_t v = 0;
		std::memcpy(&v, bytes, 2);
		out = v;
	}
	else
		std::memcpy(&out, bytes, 4);
	return true;
}

void logRefused(const char* what)
{
	lumora::os::Printer::logf(lumora::ELL_WARNING, "collision faces: %s; the segment gets none", what);
}
} // namespace custom_batch_grid_faces

// Turns each triangle of the source's draw into one face in info.entries. It is all or nothing: a
// false return leaves the entries empty.
bool CCustomBatchGridSceneNode::buildSegmentCollision(lumora::scene::ISceneNode* node,
													  const lumora::scene::SSegmentRecord& source,
													  BatchSegmentInfo& info)
{
	using namespace custom_batch_grid_faces;
	info.entries.clear();
	custom_batch_grid_faces::SPositions positions;
	const lumora::video::CPrimitiveStream* primitive = source.Primitive;
	if (node == nullptr || primitive == nullptr || !positionsOf(source, positions))
	{
		logRefused("no float positions to build faces from");
		return false;
	}
	if (primitive->PrimitiveType != lumora::video::EPT_TRIANGLES)
	{
		logRefused("its draw is not a triangle list");
		return false;
	}
	const lumora::core::CMatrix4<float>& world = node->getAbsoluteTransformation();
	// Leftover indices that make no whole triangle are ignored: 10 indices give 3 triangles.
	const std::uint32_t triangles = primitive->IndexCount / 3;
	const std::uint32_t range = primitive->VertexEnd - primitive->VertexStart;
	for (std::uint32_t t = 0; t < triangles; ++t)
	{
		std::uint32_t v[3];
		vector3df p[3];
		for (int k = 0; k < 3; ++k)
		{
			// The test against VertexStart comes before the subtraction, which would wrap for a
			// smaller unsigned index. VertexEnd itself is already outside.
			if (!indexAt(*primitive, 3 * t + k, v[k]) || v[k] < primitive->VertexStart || v[k] - primitive->VertexStart >= range ||
				!positions.at(v[k], p[k]))
			{
				info.entries.clear();
				logRefused("an index outside its vertices");
				return false;
			}
			// World positions serve only the normal below; the face keeps indices, not
			// coordinates.
			world.transformVect(p[k]);
		}
		const vector3df normal = (p[1] - p[0]).crossProduct(p[2] - p[0]);
		SCollisionFace face;
		// Corners are numbered from the segment's first vertex: with VertexStart 300, vertex 305
		// is stored as 5.
		face.A = static_cast<std::uint16_t>(v[0] - primitive->VertexStart);
		face.B = static_cast<std::uint16_t>(v[1] - primitive->VertexStart);
		face.C = static_cast<std::uint16_t>(v[2] - primitive->VertexStart);
		// Winding decides this: (0,0,0), (1,0,0), (0,1,0) gives normal Z 1 and Up 1, the reverse
		// order gives 0. Vertical and zero-area triangles have Z 0 and count as up.
		face.Up = normal.Z >= 0.0f ? 1 : 0;
		info.entries.push_back(face);
	}
	return true;
}

void CCustomBatchGridSceneNode::onBatchLoaded(std::int32_t) { ++BatchLoadedCalls; }
