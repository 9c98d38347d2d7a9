/*
 * Writes colour, normal and position of particles drawn as flat quads. beginBake derives what the
 * whole bake shares from the view matrix, beginParticle what the four corners share, and
 * bakeVertex writes one vertex, so the calls have to come in that order. The quads face the viewer
 * unless fixed axes or velocity alignment say otherwise.
 */
#include "particlesystem/include/BehaviorModels/PSBillboardBakers.h"

#include <cmath>
#include <cstring>

#include "particlesystem/include/IParticleContext.h"
#include "particlesystem/include/SParticle.h"

namespace lumora
{
namespace ps
{
namespace
{

using vector3df = core::vector3d<float>;

vector3df normalised(vector3df v)
{
	return v.normalize();
}

bool isFinite(const vector3df& v)
{
	return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

//! v turned by the rotation of q = axis sin(angle / 2), c = cos(angle / 2), the other way:
//! v + 2c (v x q) + 2 ((v x q) x q).
vector3df turn(const vector3df& v, const vector3df& q, float c)
{
	// For v = (1, 0, 0) and a quarter turn about z, q is (0, 0, 0.707) and c is 0.707: the terms
	// (0, -1, 0) and (-1, 0, 0) are added and give (0, -1, 0).
	const vector3df vq = v.crossProduct(q);
	return v + vq * (2 * c) + vq.crossProduct(q) * 2;
}

} // namespace

void PSBillboardColorBaker::beginParticle(const SParticle& particle)
{
	Color = particle.color;
}

void PSBillboardColorBaker::bakeVertex(std::uint8_t* vertex, std::uint32_t) const
{
	// A negative offset means the output has no colour of the expected form.
	if (Offset >= 0)
		std::memcpy(vertex + Offset, &Color, sizeof Color);
}

void PSBillboardNormalBaker::beginBake(const SBakeContext& context)
{
	Offset = context.Layout.NormalOffset;
	const core::CMatrix4<float>& v = context.View;
	// Elements 2, 6 and 10 are the view's z axis in world space; negated, it points back toward
	// the viewer.
	Normal = -vector3df(v[2], v[6], v[10]);
}

void PSBillboardNormalBaker::bakeVertex(std::uint8_t* vertex, std::uint32_t) const
{
	writeVertexVector(vertex, Offset, Normal);
}

void PSBillboardPositionBaker::beginBake(const SBakeContext& context)
{
	Offset = context.Layout.PositionOffset;
	const IParticleContext& c = context.Context;
	const core::CMatrix4<float>& v = context.View;
	AlignToVelocity = c.alignToVelocity;
	Up.set(v[1], v[5], v[9]);
	Facing = -vector3df(v[2], v[6], v[10]);
	HalfRight = c.FixedRightVector;
	HalfUp = c.FixedUpVector;
	// With both axes fixed they are used as given, length included; otherwise the axes are rebuilt
	// with length 0.5.
	if (!(c.fixedRight && c.fixedUp))
	{
		HalfRight = normalised(Up.crossProduct(Facing)) * 0.5f;
		Up.normalize();
		HalfUp = Up * 0.5f;
		const vector3df w = HalfUp.crossProduct(HalfRight);
		if (c.fixedRight)
		{
			const vector3df& a = c.FixedRightVector;
			// Projecting the camera's right onto the fixed axis keeps the sign that agrees with
			// the view; up is then made perpendicular to it.
			HalfRight = normalised(a * HalfRight.dotProduct(a)) * 0.5f;
			HalfUp = normalised(HalfRight.crossProduct(w)) * 0.5f;
		}
		if (c.fixedUp)
		{
			const vector3df& b = c.FixedUpVector;
			HalfUp = normalised(b * HalfUp.dotProduct(b)) * 0.5f;
			HalfRight = normalised(w.crossProduct(HalfUp)) * 0.5f;
		}
	}
	// Fixed vectors that are not numbers would put every vertex out of reach.
	if (!isFinite(HalfRight) || !isFinite(HalfUp))
		HalfRight = HalfUp = vector3df();
}

void PSBillboardPositionBaker::beginParticle(const SParticle& particle)
{
	vector3df r = HalfRight;
	vector3df u = HalfUp;
	if (AlignToVelocity)
	{
		// Replaces the axes of the bake, fixed ones too: up follows the velocity and right stays
		// perpendicular to both it and the facing direction.
		u = normalised(particle.velocity) * 0.5f;
		r = normalised(u.crossProduct(Facing)) * 0.5f;
	}
	if (particle.spinAngle > 0)
	{
		// Only the sign of the axis's X counts: a billboard spins within its own plane, one way or
		// the other.
		const vector3df axis = particle.spinAxis.X > 0 ? -Facing : Facing;
		const float half = particle.spinAngle / 2;
		const vector3df q = axis * std::sin(half);
		const float c = std::cos(half);
		r = turn(r, q, c);
		u = turn(u, q, c);
	}
	Corners[0] = u - r;
	Corners[1] = -r - u;
	Corners[2] = r - u;
	Corners[3] = r + u;
	Position = particle.position;
	Size = particle.size;
}

void PSBillboardPositionBaker::bakeVertex(std::uint8_t* vertex, std::uint32_t index) const
{
	// Template vertices take the corners in turn, repeating after four. With the default half axes
	// and size 2, corner 3 lies (1, 1, 0) from the particle's position.
	writeVertexVector(vertex, Offset, Position + Corners[index & 3] * Size);
}

} // namespace ps
} // namespace lumora
