#ifndef GAME_WORLD_COLLISIONMESH_H
#define GAME_WORLD_COLLISIONMESH_H

#include <cstdint>
#include <vector>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/core/vector3d.h"

namespace lumora
{
namespace scene
{
class IMesh;
}
} // namespace lumora

//! A triangle soup in world space that a vehicle keeps for roof probes and shots: the positions of
//! every buffer of its model, transformed once a frame, tested against segments after a box clip.
class CollisionMesh
{
public:
	CollisionMesh() { init(); }

	//! Empty: no vertices or triangles, bounds from the largest float to its negative.
	void init();
	//! Every triangle buffer of the mesh in order, each buffer's indices offset by the vertices of
	//! the buffers before it. False with a log line when a buffer's data cannot be read (what was
	//! read stays).
	bool build(const lumora::scene::IMesh& mesh);
	//! Appends vertices (model space) and triangles over them, as build does for one buffer.
	void append(const float* positions, std::uint32_t vertexCount, const std::uint16_t* indices, std::uint32_t indexCount);
	//! World vertices and bounds from the model vertices through a column-major matrix.
	void transform(const lumora::core::CMatrix4<float>& matrix);
	const lumora::core::aabbox3d<float>& getBoundingBox() const { return mBounds; }
	//! The bounds of the model vertices, in the owner's own frame (empty bounds when there are none).
	lumora::core::aabbox3d<float> getModelBoundingBox() const;
	//! The nearest hit strictly between start and end: its fraction and point.
	bool intersectSegment(const lumora::core::vector3d<float>& start, const lumora::core::vector3d<float>& end,
		float& fraction, lumora::core::vector3d<float>& point) const;
	void free();

	std::size_t vertexCount() const { return mVertices.size(); }
	std::size_t triangleCount() const { return mTriangles.size() / 3; }
	//! Triangles tested by the last intersectSegment.
	std::uint32_t lastTestedTriangles() const { return mTested; }

	//! The two-sided ray-triangle test: a hit sets t (along direction, unbounded).
	static bool rayTriangle(const lumora::core::vector3d<float>& start, const lumora::core::vector3d<float>& direction,
		const lumora::core::vector3d<float>& p0, const lumora::core::vector3d<float>& p1,
		const lumora::core::vector3d<float>& p2, float& t);

private:
	void grow(const lumora::core::vector3d<float>& p);

	std::vector<lumora::core::vector3d<float>> mSource;
	std::vector<lumora::core::vector3d<float>> mVertices;
	std::vector<std::int32_t> mTriangles;
	lumora::core::aabbox3d<float> mBounds;
	mutable std::uint32_t mTested = 0;
};

#endif
