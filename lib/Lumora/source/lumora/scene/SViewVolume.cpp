/*
 * Turns a combined projection × view matrix into six outward clip planes and a box around the
 * camera position and the far corners. The caller fills the matrix and cameraPosition before
 * recalculateFromProduct, which writes the planes first because getFarCorner then intersects them
 * to find each corner. Each call rebuilds the box from scratch.
 */
#include "lumora/scene/SViewVolume.h"

#include <cmath>

namespace lumora
{
namespace scene
{
namespace
{
// Row r of a column-major matrix: elements r, 4 + r, 8 + r, 12 + r, read as normal and distance.
core::plane3d<float> rowOf(const core::CMatrix4<float>& m, int r)
{
	return core::plane3d<float>(m[r], m[4 + r], m[8 + r], m[12 + r]);
}

core::plane3d<float> combine(const core::plane3d<float>& a, const core::plane3d<float>& b, float sign)
{
	return core::plane3d<float>(a.Normal + b.Normal * sign, a.D + b.D * sign);
}

// The common line of two planes as a point and a direction; false when they are parallel.
bool intersectWithPlane(const core::plane3d<float>& first, const core::plane3d<float>& second,
						core::vector3d<float>& point, core::vector3d<float>& direction)
{
	const float alpha = first.Normal.getLength();
	const float beta = second.Normal.getLength();
	const float gamma = first.Normal.dotProduct(second.Normal);
	// Finds the point on both planes as a mix of the two normals. Plain lengths stand where the
	// formula has squared lengths, which holds for normals of length 1.
	const float det = alpha * beta - gamma * gamma;
	if (std::fabs(det) < 1e-8f)
		return false;
	direction = first.Normal.crossProduct(second.Normal);
	point = first.Normal * ((beta * -first.D + gamma * second.D) / det) +
			second.Normal * ((alpha * -second.D + gamma * first.D) / det);
	return true;
}
} // namespace

SViewVolume::SViewVolume()
{
	for (core::plane3d<float>& plane : planes)
		plane = core::plane3d<float>(0.0f, 1.0f, 0.0f, -0.0f);
}

void SViewVolume::recalculateFromProduct()
{
	const core::CMatrix4<float>& m = Matrices[EM_VIEW_PROJECTION];
	const core::plane3d<float> row0 = rowOf(m, 0), row1 = rowOf(m, 1), row2 = rowOf(m, 2), row3 = rowOf(m, 3);
	planes[VF_FAR_PLANE] = combine(row3, row2, -1.0f);
	// Inside the volume depth runs from 0 to w, so the near plane is row 2 alone, while x and y
	// run from -w to w and need row 3 on both sides.
	planes[VF_NEAR_PLANE] = row2;
	planes[VF_LEFT_PLANE] = combine(row3, row0, 1.0f);
	planes[VF_RIGHT_PLANE] = combine(row3, row0, -1.0f);
	planes[VF_BOTTOM_PLANE] = combine(row3, row1, 1.0f);
	planes[VF_TOP_PLANE] = combine(row3, row1, -1.0f);
	for (core::plane3d<float>& plane : planes)
	{
		const float length = plane.Normal.getLength();
		// A degenerate row stays unscaled rather than turning into infinities.
		const float scale = length != 0.0f ? -1.0f / length : -1.0f;
		// The rows give planes that are positive inside, so the negative scale turns them outward:
		// with an identity matrix the left plane (1, 0, 0), 1 becomes (-1, 0, 0), -1, and the
		// origin lies at distance -1.
		plane.Normal *= scale;
		plane.D *= scale;
	}

	boundingBox.reset(cameraPosition);
	boundingBox.addInternalPoint(getFarCorner(VF_TOP_PLANE, VF_LEFT_PLANE));
	boundingBox.addInternalPoint(getFarCorner(VF_TOP_PLANE, VF_RIGHT_PLANE));
	boundingBox.addInternalPoint(getFarCorner(VF_BOTTOM_PLANE, VF_LEFT_PLANE));
	boundingBox.addInternalPoint(getFarCorner(VF_BOTTOM_PLANE, VF_RIGHT_PLANE));
}

core::vector3d<float> SViewVolume::getFarCorner(E_PLANE vertical, E_PLANE horizontal) const
{
	core::vector3d<float> point, direction;
	if (!intersectWithPlane(planes[VF_FAR_PLANE], planes[vertical], point, direction))
		return core::vector3d<float>(0, 0, 0);
	const core::plane3d<float>& side = planes[horizontal];
	const float along = side.Normal.dotProduct(direction);
	if (along == 0.0f)
		return core::vector3d<float>(0, 0, 0);
	// Solves side.Normal · (point + direction * t) + side.D = 0 for t.
	const float t = -(side.Normal.dotProduct(point) + side.D) / along;
	return point + direction * t;
}

} // namespace scene
} // namespace lumora
