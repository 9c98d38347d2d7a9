// The immediate drawing of IVideoDriver: lines, triangles, boxes and the full-screen quad drawn from
// the caller's data through the auxiliary stream sets, and the sphere-map coordinates.
#include <cmath>
#include <cstring>

#include "lumora/core/ProcessBuffer.h"
#include "lumora/os/Printer.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace video
{
namespace
{
//! One vertex of the line set: colour, then position (16 bytes).
struct SLineVertex
{
	SColor Color;
	float X, Y, Z;
};
// The vertices are handed over as raw bytes, so padding or a reordered field would shift what the
// stream set reads.
static_assert(sizeof(SLineVertex) == 16, "the line set's layout");

// The translation sits in elements 12 to 14, and elements 3, 7, 11 and 15 are ignored. The matrix
// must therefore be affine: there is no division by w.
core::vector3d<float> transformPoint(const core::CMatrix4<float>& m, const core::vector3d<float>& p)
{
	return core::vector3d<float>(m[0] * p.X + m[4] * p.Y + m[8] * p.Z + m[12], m[1] * p.X + m[5] * p.Y + m[9] * p.Z + m[13],
								 m[2] * p.X + m[6] * p.Y + m[10] * p.Z + m[14]);
}

// Leaves out the translation, as suits a direction. Any scale in the matrix stays in the result.
core::vector3d<float> rotate(const core::CMatrix4<float>& m, const core::vector3d<float>& v)
{
	return core::vector3d<float>(m[0] * v.X + m[4] * v.Y + m[8] * v.Z, m[1] * v.X + m[5] * v.Y + m[9] * v.Z,
								 m[2] * v.X + m[6] * v.Y + m[10] * v.Z);
}

float length(const core::vector3d<float>& v) { return std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z); }

template <class T>
const T* advance(const T* p, unsigned int stride)
{
	// Strides count bytes, not elements, so interleaved vertices can be walked.
	return reinterpret_cast<const T*>(reinterpret_cast<const std::uint8_t*>(p) + stride);
}
} // namespace

// Reflects the view direction to each vertex about its normal and maps the reflection to a point
// on the sphere map. The three arrays are walked with byte strides of their own, so the output may
// lie inside an interleaved vertex.
void computeSphereMapTexCoords(const core::CMatrix4<float>& modelView, const core::CMatrix4<float>* normalMatrix,
							   unsigned int count, const core::vector3d<float>* positions, unsigned int positionStride,
							   const core::vector3d<float>* normals, unsigned int normalStride,
							   core::vector2d<float>* texCoords, unsigned int texCoordStride)
{
	for (unsigned int i = 0; i < count; ++i)
	{
		core::vector3d<float> u = transformPoint(modelView, *positions);
		const float distance = length(u);
		// A vertex exactly at the eye has no direction; its zero vector is kept rather than
		// divided by zero.
		if (distance != 0.0f)
			u = core::vector3d<float>(u.X / distance, u.Y / distance, u.Z / distance);
		core::vector3d<float> n;
		if (normalMatrix != nullptr)
		{
			// Results of a normal matrix are brought back to unit length. On the other path
			// nothing is normalised, so the normals must be of unit length and modelView free of
			// scale for a true reflection.
			n = rotate(*normalMatrix, *normals);
			const float l = length(n);
			if (l != 0.0f)
				n = core::vector3d<float>(n.X / l, n.Y / l, n.Z / l);
		}
		else
			n = rotate(modelView, *normals);
		const float d = 2.0f * (u.X * n.X + u.Y * n.Y + u.Z * n.Z);
		const core::vector3d<float> r(u.X - d * n.X, u.Y - d * n.Y, u.Z - d * n.Z);
		// For u = (0, 0, -1) and n = (0, 0, 1), d is -2 and r is (0, 0, 1). The root is then 2 and
		// m is 0.25, which puts the coordinate in the centre at (0.5, 0.5).
		const float m = 0.5f / std::sqrt(r.X * r.X + r.Y * r.Y + (r.Z + 1.0f) * (r.Z + 1.0f));
		texCoords->X = 0.5f + r.X * m;
		// The sign differs from X: a reflection pointing up gets a smaller Y coordinate.
		texCoords->Y = 0.5f - r.Y * m;
		positions = advance(positions, positionStride);
		normals = advance(normals, normalStride);
		texCoords = reinterpret_cast<core::vector2d<float>*>(reinterpret_cast<std::uint8_t*>(texCoords) + texCoordStride);
	}
}

void IVideoDriver::draw3DLine(const core::vector3d<float>& start, const core::vector3d<float>& end, SColor color)
{
	if (!LineStreams || !AuxVertexBuffer)
		return;
	SLineVertex vertices[2] = {{color, start.X, start.Y, start.Z}, {color, end.X, end.Y, end.Z}};
	AuxVertexBuffer->reset(sizeof(vertices), vertices, false);
	LineStreams->setVertexCount(2);
	// No index buffer: the two vertices are taken in order as one line.
	draw(LineStreams, CPrimitiveStream(nullptr, 0, 2, 0, 2, EIT_NONE, EPT_LINES), nullptr, nullptr);
	// The buffer must not keep pointing at this stack frame.
	AuxVertexBuffer->reset(0, nullptr, false);
}

// Only widens the points to z = 0. No transform is set here, so the coordinates pass through
// whatever transforms are current.
void IVideoDriver::draw2DLine(const core::position2d<int>& start, const core::position2d<int>& end, SColor color)
{
	draw3DLine(core::vector3d<float>(static_cast<float>(start.X), static_cast<float>(start.Y), 0.0f),
			   core::vector3d<float>(static_cast<float>(end.X), static_cast<float>(end.Y), 0.0f), color);
}

// Points the auxiliary buffers at the caller's arrays for a single draw. It checks nothing itself:
// draw3DLines has already tested the pointers, counts and indices.
void IVideoDriver::drawLineSet(void* positions, std::uint32_t positionBytes, SColor* colors, unsigned short* indices,
							   unsigned int vertexCount, unsigned int lineCount)
{
	AuxVertexBuffer->reset(positionBytes, positions, false);
	AuxColorBuffer->reset(vertexCount * 4u, colors, false);
	// Four bytes a line, being two 16-bit indices.
	AuxIndexBuffer->reset(lineCount * 4u, indices, false);
	ListStreams->setVertexCount(vertexCount);
	draw(ListStreams, CPrimitiveStream(AuxIndexBuffer, 0, 2 * lineCount, 0, vertexCount, EIT_16BIT, EPT_LINES), nullptr,
		 nullptr);
	// The arrays belong to the caller and may be gone after the call, so the buffers let go of
	// them.
	AuxVertexBuffer->reset(0, nullptr, false);
	AuxColorBuffer->reset(0, nullptr, false);
	AuxIndexBuffer->reset(0, nullptr, false);
}

void IVideoDriver::draw3DLines(core::vector3d<float>* positions, unsigned short* indices, SColor* colors,
							   unsigned int vertexCount, unsigned int lineCount)
{
	if (!ListStreams || !AuxVertexBuffer || !AuxColorBuffer || !AuxIndexBuffer)
		return;
	if (positions == nullptr || indices == nullptr || colors == nullptr || vertexCount == 0 || lineCount == 0)
		return;
	// The buffers hold 32-bit sizes: larger counts cannot be pointed at.
	if (vertexCount > 0xFFFFFFFFu / 12u || lineCount > 0xFFFFFFFFu / 4u)
	{
		os::Printer::logf(ELL_ERROR, "Lines of %u vertices and %u lines are too many to draw", vertexCount, lineCount);
		return;
	}
	// The limit on lineCount above also keeps 2 * lineCount from wrapping. One bad index rejects
	// the whole set, before any buffer is pointed at the data.
	for (unsigned int i = 0; i < 2 * lineCount; ++i)
		if (indices[i] >= vertexCount)
		{
			os::Printer::logf(ELL_ERROR, "Line index %u reaches past the %u vertices; lines not drawn", indices[i],
							  vertexCount);
			return;
		}
	drawLineSet(positions, vertexCount * 12u, colors, indices, vertexCount, lineCount);
}

void IVideoDriver::draw2DLines(core::position2d<int>* points, unsigned short* indices, SColor* colors,
							   unsigned int vertexCount, unsigned int lineCount)
{
	// Only what the widening needs is tested here; draw3DLines tests the indices, the colours and
	// the line count.
	if (points == nullptr || vertexCount == 0 || vertexCount > 0xFFFFFFFFu / 12u || !ListStreams)
		return;
	// The array must outlive the draw. It is released when this method returns, by which time
	// drawLineSet has detached the buffers from it.
	core::SScopedProcessArray<core::vector3d<float>> widened;
	if (!widened.allocate(vertexCount))
	{
		os::Printer::log("failed to allocate process buffer for 2D lines", ELL_ERROR);
		return;
	}
	for (unsigned int i = 0; i < vertexCount; ++i)
		widened[i] = core::vector3d<float>(static_cast<float>(points[i].X), static_cast<float>(points[i].Y), 0.0f);
	draw3DLines(widened.get(), indices, colors, vertexCount, lineCount);
}

void IVideoDriver::draw3DTriangle(const core::triangle3d<float>& triangle, SColor color)
{
	core::vector3d<float> corners[3] = {triangle.pointA, triangle.pointB, triangle.pointC};
	SColor colors[3] = {color, color, color};
	// Each pair is one edge, with the last closing the outline back to corner 0.
	unsigned short indices[6] = {0, 1, 1, 2, 2, 0};
	draw3DLines(corners, indices, colors, 3, 3);
}

void IVideoDriver::draw3DBox(const core::aabbox3d<float>& box, SColor color)
{
	const core::vector3d<float>& m = box.MinEdge;
	const core::vector3d<float>& M = box.MaxEdge;
	// The corner number is made of bits: 1 selects the maximum Y, 2 the maximum Z and 4 the
	// maximum X. Corner 5 = 4 + 1 thus has maximum X, maximum Y and minimum Z.
	core::vector3d<float> corners[8] = {{m.X, m.Y, m.Z}, {m.X, M.Y, m.Z}, {m.X, m.Y, M.Z}, {m.X, M.Y, M.Z},
										{M.X, m.Y, m.Z}, {M.X, M.Y, m.Z}, {M.X, m.Y, M.Z}, {M.X, M.Y, M.Z}};
	// The first four pairs go around the maximum Y side, the next four around the minimum Y side,
	// and the last four join the two. The ends of each pair differ in one bit, so no diagonal is
	// drawn.
	unsigned short edges[24] = {5, 1, 1, 3, 3, 7, 7, 5, 0, 2, 2, 6, 6, 4, 4, 0, 1, 0, 3, 2, 7, 6, 5, 4};
	SColor colors[8] = {color, color, color, color, color, color, color, color};
	draw3DLines(corners, edges, colors, 8, 12);
}

// Expects four colours, in the order lower left, upper left, lower right, upper right.
void IVideoDriver::drawFullScreenQuad(const SColor* colors)
{
	if (colors == nullptr || !LineStreams || !AuxVertexBuffer)
		return;
	// Copies, not references, since the calls below replace all three transforms and the old
	// values are needed at the end.
	const core::CMatrix4<float> world = getTransform(ETS_WORLD);
	const core::CMatrix4<float> view = getTransform(ETS_VIEW);
	const core::CMatrix4<float> projection = getTransform(ETS_PROJECTION);
	const core::CMatrix4<float> identity;
	setTransform(ETS_WORLD, identity);
	setTransform(ETS_VIEW, identity);
	setTransform(ETS_PROJECTION, identity);
	// With the transforms at identity, the corners at -1 and 1 are the edges of the screen. In
	// this order the strip forms its two triangles from vertices 0, 1, 2 and 1, 2, 3.
	SLineVertex vertices[4] = {{colors[0], -1.0f, -1.0f, 0.0f},
							   {colors[1], -1.0f, 1.0f, 0.0f},
							   {colors[2], 1.0f, -1.0f, 0.0f},
							   {colors[3], 1.0f, 1.0f, 0.0f}};
	AuxVertexBuffer->reset(sizeof(vertices), vertices, false);
	LineStreams->setVertexCount(4);
	draw(LineStreams, CPrimitiveStream(nullptr, 0, 4, 0, 4, EIT_NONE, EPT_TRIANGLE_STRIP), nullptr, nullptr);
	AuxVertexBuffer->reset(0, nullptr, false);
	setTransform(ETS_WORLD, world);
	setTransform(ETS_VIEW, view);
	setTransform(ETS_PROJECTION, projection);
}

} // namespace video
} // namespace lumora
