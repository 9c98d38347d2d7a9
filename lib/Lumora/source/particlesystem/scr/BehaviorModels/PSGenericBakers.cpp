/*
 * Places the vertices of an arbitrary template mesh for each particle: turned by the node, spun,
 * pointed along the velocity and moved to the particle's position. beginBake supplies the node's
 * matrix, beginParticle the two particle rotations, and bakeVertex combines them.
 */
#include "particlesystem/include/BehaviorModels/PSGenericBakers.h"

#include <algorithm>
#include <cmath>

#include "particlesystem/include/SParticle.h"

namespace lumora
{
namespace ps
{

// Builds the rotation matrix of the quaternion (x, y, z, w), which must have unit length or the
// result would also scale.
core::CMatrix4<float> PSGenericPositionBaker::getRotation(float x, float y, float z, float w)
{
	core::CMatrix4<float> r;
	r[0] = 1 - 2 * (y * y + z * z);
	r[1] = 2 * (x * y + z * w);
	r[2] = 2 * (x * z - y * w);
	r[4] = 2 * (x * y - z * w);
	r[5] = 1 - 2 * (x * x + z * z);
	r[6] = 2 * (y * z + x * w);
	r[8] = 2 * (x * z + y * w);
	r[9] = 2 * (y * z - x * w);
	r[10] = 1 - 2 * (x * x + y * y);
	return r;
}

void PSGenericPositionBaker::beginBake(const SBakeContext& context)
{
	Offset = context.Layout.PositionOffset;
	// Only the address is kept, so the matrix has to outlive the bake.
	SceneNodeWorldMat = &context.NodeTransform;
}

void PSGenericPositionBaker::beginParticle(const SParticle& particle)
{
	// The direction rather than the velocity goes into the cross product, so no speed can overflow it.
	core::vector3d<float> d = particle.velocity;
	d.normalize();
	// Rounding can push a normalised component just past 1, where acos gives NaN.
	const float theta = std::acos(std::clamp(d.Z, -1.0f, 1.0f));
	core::vector3d<float> axis = d.crossProduct(core::vector3d<float>(0, 0, 1));
	axis.normalize();
	const float s = std::sin(theta / 2);
	// Turns the mesh's +Z toward the velocity. For a velocity along +X the cross product is (0,
	// -1, 0); negated, it gives a quarter turn about +Y, which takes Z to X.
	RotMat = getRotation(-axis.X * s, -axis.Y * s, -axis.Z * s, std::cos(theta / 2));

	if (particle.spinAngle > 0)
	{
		const core::vector3d<float> spin = particle.spinAxis.X > 0 ? -particle.spinAxis : particle.spinAxis;
		const float half = particle.spinAngle / 2;
		const float sh = std::sin(half);
		SpinMat = getRotation(spin.X * sh, spin.Y * sh, spin.Z * sh, std::cos(half));
	}
	else
	{
		SpinMat.makeIdentity();
	}
	Position = particle.position;
}

void PSGenericPositionBaker::bakeVertex(std::uint8_t* vertex, std::uint32_t) const
{
	if (Offset < 0)
		return;
	// Reads the template position from the very vertex it overwrites, so the template must be
	// copied in first and a vertex baked only once per copy. The spin comes before the heading, so
	// it acts in the mesh's own axes.
	core::vector3d<float> p = readVertexVector(vertex, Offset);
	SceneNodeWorldMat->rotateVect(p);
	SpinMat.rotateVect(p);
	RotMat.rotateVect(p);
	writeVertexVector(vertex, Offset, p + Position);
}

} // namespace ps
} // namespace lumora
