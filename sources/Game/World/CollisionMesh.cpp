/*
 * Collects the triangles of a model and tests segments against them. build reads each mesh buffer
 * and hands it to append, which stores every vertex twice: as model position and as world
 * position. transform recomputes the world positions and bounds from the model positions, so
 * repeated calls add up no rounding error. intersectSegment works on the world positions; until
 * the first transform they equal the model ones.
 */
#include "Game/World/CollisionMesh.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Game/World/MeshVertexRange.h"
#include "lumora/core/CollisionMesh.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/scene/IMesh.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CVertexStreams.h"

using lumora::core::vector3d;

void CollisionMesh::init()
{
	mSource.clear();
	mVertices.clear();
	mTriangles.clear();
	const float big = std::numeric_limits<float>::max();
	// Inverted bounds, so the first point passed to grow becomes both edges.
	mBounds = lumora::core::aabbox3d<float>(big, big, big, -big, -big, -big);
}

void CollisionMesh::free()
{
	// Swapping with an empty temporary gives the memory back; clear alone would keep the capacity.
	std::vector<vector3d<float>>().swap(mSource);
	std::vector<vector3d<float>>().swap(mVertices);
	std::vector<std::int32_t>().swap(mTriangles);
	init();
}

void CollisionMesh::grow(const vector3d<float>& p)
{
	mBounds.MinEdge.X = std::fmin(mBounds.MinEdge.X, p.X);
	mBounds.MinEdge.Y = std::fmin(mBounds.MinEdge.Y, p.Y);
	mBounds.MinEdge.Z = std::fmin(mBounds.MinEdge.Z, p.Z);
	mBounds.MaxEdge.X = std::fmax(mBounds.MaxEdge.X, p.X);
	mBounds.MaxEdge.Y = std::fmax(mBounds.MaxEdge.Y, p.Y);
	mBounds.MaxEdge.Z = std::fmax(mBounds.MaxEdge.Z, p.Z);
}

void CollisionMesh::append(const float* positions, std::uint32_t vertexCount, const std::uint16_t* indices,
	std::uint32_t indexCount)
{
	// Indices count from the start of their own buffer: with 100 vertices already stored, index 5
	// becomes 105.
	const std::int32_t base = static_cast<std::int32_t>(mSource.size());
	for (std::uint32_t i = 0; i < vertexCount; ++i)
	{
		const vector3d<float> p(positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]);
		mSource.push_back(p);
		mVertices.push_back(p);
		grow(p);
	}
	// One or two leftover indices at the end form no triangle and are ignored.
	for (std::uint32_t i = 0; i + 2 < indexCount; i += 3)
	{
		if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount)
			continue; // a triangle naming no vertex of its buffer is left out
		for (int c = 0; c < 3; ++c)
			mTriangles.push_back(base + indices[i + c]);
	}
}

bool CollisionMesh::build(const lumora::scene::IMesh& mesh)
{
	init();
	bool whole = true;
	for (std::uint32_t b = 0; b < mesh.getMeshBufferCount(); ++b)
	{
		const boost::intrusive_ptr<lumora::scene::CMeshBuffer> buffer = mesh.getMeshBuffer(b);
		if (!buffer || !buffer->getVertexStreams())
			continue;
		const lumora::video::CVertexStreams& streams = *buffer->getVertexStreams();
		const lumora::video::SVertexStream* position = streams.getStream(lumora::video::EVA_POSITION);
		const std::uint32_t vertexCount = drawnVertexEnd(*buffer);
		// rangeFits covers the whole range before the buffer is mapped, so the copy loop below
		// needs no check per vertex.
		if (position == nullptr || position == streams.end() || !position->Buffer || position->ValueType != lumora::video::EVAVT_FLOAT ||
			position->ComponentCount < 3 ||
			!position->rangeFits(0, vertexCount, position->getVertexBytes(), position->Buffer->getSize()))
		{
			lumora::os::Printer::logf(lumora::ELL_WARNING, "CollisionMesh: buffer %u has no readable positions", b);
			whole = false;
			continue;
		}
		const lumora::video::CPrimitiveStream& primitives = buffer->getPrimitiveStream();
		std::vector<float> positions(3u * vertexCount);
		{
			const auto* data = static_cast<const unsigned char*>(position->Buffer->map(lumora::video::EBRMA_CURRENT));
			if (data == nullptr)
			{
				whole = false;
				continue;
			}
			// Steps by the stream's own stride, which allows interleaved vertices, and copies just
			// the first three components.
			for (std::uint32_t i = 0; i < vertexCount; ++i)
				std::memcpy(&positions[3 * i], data + position->Offset + i * position->getStep(), 3 * sizeof(float));
			position->Buffer->unmap();
		}
		// Stays empty for anything but 16-bit triangle lists; such a buffer still adds its
		// vertices, and with them its extent to the bounds.
		std::vector<std::uint16_t> indices;
		if (primitives.PrimitiveType == lumora::video::EPT_TRIANGLES && primitives.IndexBuffer &&
			primitives.IndexType == lumora::video::EIT_16BIT)
		{
			// Rounded down to whole triangles: 100 indices give 99.
			const std::uint32_t count = primitives.IndexCount / 3 * 3;
			// Summed in 64 bits, so a large offset cannot wrap round and pass; each index takes 2
			// bytes.
			if (std::uint64_t(primitives.IndexOffset) + 2ull * count > primitives.IndexBuffer->getSize())
			{
				lumora::os::Printer::logf(lumora::ELL_WARNING, "CollisionMesh: buffer %u's indices run past it", b);
				whole = false;
			}
			else
			{
				const auto* data =
					static_cast<const unsigned char*>(primitives.IndexBuffer->map(lumora::video::EBRMA_CURRENT));
				if (data != nullptr)
				{
					indices.resize(count);
					std::memcpy(indices.data(), data + primitives.IndexOffset, 2u * count);
					primitives.IndexBuffer->unmap();
				}
			}
		}
		append(positions.data(), vertexCount, indices.data(), static_cast<std::uint32_t>(indices.size()));
	}
	return whole;
}

lumora::core::aabbox3d<float> CollisionMesh::getModelBoundingBox() const
{
	const float big = std::numeric_limits<float>::max();
	lumora::core::aabbox3d<float> box(big, big, big, -big, -big, -big);
	for (const vector3d<float>& v : mSource)
	{
		box.MinEdge.X = std::fmin(box.MinEdge.X, v.X);
		box.MinEdge.Y = std::fmin(box.MinEdge.Y, v.Y);
		box.MinEdge.Z = std::fmin(box.MinEdge.Z, v.Z);
		box.MaxEdge.X = std::fmax(box.MaxEdge.X, v.X);
		box.MaxEdge.Y = std::fmax(box.MaxEdge.Y, v.Y);
		box.MaxEdge.Z = std::fmax(box.MaxEdge.Z, v.Z);
	}
	return box;
}

void CollisionMesh::transform(const lumora::core::CMatrix4<float>& matrix)
{
	const float* m = matrix.pointer();
	const float big = std::numeric_limits<float>::max();
	// Started afresh, since grow can only widen: otherwise the box would keep every earlier place
	// of the model.
	mBounds = lumora::core::aabbox3d<float>(big, big, big, -big, -big, -big);
	for (std::size_t i = 0; i < mSource.size(); ++i)
	{
		const vector3d<float>& v = mSource[i];
		// The translation sits in elements 12 to 14; the projective elements 3, 7, 11 and 15 are
		// not used.
		mVertices[i] = vector3d<float>(v.X * m[0] + v.Y * m[4] + v.Z * m[8] + m[12],
			v.X * m[1] + v.Y * m[5] + v.Z * m[9] + m[13], v.X * m[2] + v.Y * m[6] + v.Z * m[10] + m[14]);
		grow(mVertices[i]);
	}
}

bool CollisionMesh::rayTriangle(const vector3d<float>& start, const vector3d<float>& d, const vector3d<float>& p0,
	const vector3d<float>& p1, const vector3d<float>& p2, float& t)
{
	const vector3d<float> e1 = p1 - p0;
	const vector3d<float> e2 = p2 - p0;
	const vector3d<float> p = d.crossProduct(e2);
	const float det = e1.dotProduct(p);
	// A determinant near 0 means a ray parallel to the triangle or a triangle without area; it
	// would also be the divisor below.
	if (std::fabs(det) <= 1e-6f)
		return false;
	const vector3d<float> s = start - p0;
	const float u = s.dotProduct(p);
	const vector3d<float> q = s.crossProduct(e1);
	const float v = d.dotProduct(q);
	// u and v are still scaled by det, so they are compared with det instead of 1 and the division
	// waits for a hit. The sign of det tells which side is faced; the second branch mirrors the
	// first, which makes the test two-sided.
	if (det > 0.0f)
	{
		if (u < 0.0f || u > det || v < 0.0f || u + v > det)
			return false;
	}
	else if (u > 0.0f || u < det || v > 0.0f || u + v < det)
		return false;
	t = e2.dotProduct(q) / det;
	return true;
}

bool CollisionMesh::intersectSegment(const vector3d<float>& start, const vector3d<float>& end, float& fraction,
	vector3d<float>& point) const
{
	// Reset before the box test, so a segment that misses the box reports 0 tested triangles.
	mTested = 0;
	// Serves as the limit and as the nearest hit so far: hits at 0.6, 0.3 and 0.5 leave 0.3, and
	// one at 1 or beyond is refused. Without a hit it stays 1 and point is left untouched.
	fraction = 1.0f;
	float enter = 0.0f, exit = 1.0f;
	// The box serves as a quick rejection; enter and exit are not used further, so fractions refer
	// to the whole segment.
	if (!lumora::core::CollisionMesh::clipSegmentToBox(mBounds, lumora::core::line3d<float>(start, end), enter, exit))
		return false;
	const vector3d<float> d = end - start;
	bool hit = false;
	for (std::size_t i = 0; i + 2 < mTriangles.size(); i += 3)
	{
		++mTested;
		float t = 0.0f;
		if (!rayTriangle(start, d, mVertices[mTriangles[i]], mVertices[mTriangles[i + 1]], mVertices[mTriangles[i + 2]], t))
			continue;
		if (t > 0.0f && t < fraction)
		{
			fraction = t;
			point = start + d * t;
			hit = true;
		}
	}
	return hit;
}
