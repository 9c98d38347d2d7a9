/*
 * Implements the box, sphere and cylinder regions that supply random start positions. Constructors
 * fix the dimensions and the size figure, transform places the shape, and generate and within then
 * work on the placed members. The number and order of random draws are part of the behaviour,
 * since a reseeded generator must give the same points again.
 */
#include "particlesystem/scr/PDomain.h"

#include <algorithm>
#include <cmath>

#include "memory/TrackedAllocator.h"
#include "particlesystem/include/PSRandom.h"

namespace lumora
{
namespace ps
{
namespace
{

constexpr const char* kDomainSourceTag = "lib/Lumora/source/particlesystem/scr/PDomain";
constexpr float kPi = 3.1415927f;

// Applies the whole matrix including translation; rotateDirection leaves translation out, as edges
// and axes need.
core::vector3d<float> transformPoint(const core::CMatrix4<float>& m, const core::vector3d<float>& p)
{
	core::vector3d<float> out;
	m.transformVect(out, p);
	return out;
}

core::vector3d<float> rotateDirection(const core::CMatrix4<float>& m, const core::vector3d<float>& d)
{
	core::vector3d<float> out;
	m.rotateVect(out, d);
	return out;
}

} // namespace

// --- box -------------------------------------------------------------------------------------------

PDBox::PDBox(float a, float b, float c)
	: Minimum(-a / 2, -b / 2, -c / 2), Maximum(a / 2, b / 2, c / 2), Difference(a, b, c), Size(a + b + c), ExtentA(a),
	  ExtentB(b), ExtentC(c), EdgeU(a, 0, 0), EdgeV(0, b, 0), EdgeW(0, 0, c)
{
}

// Corners (5, 0, 2) and (1, 3, 2) give minimum (1, 0, 2), extents 4, 3 and 0, and Size 7.
PDBox::PDBox(const core::vector3d<float>& p, const core::vector3d<float>& q)
	: Minimum(std::min(p.X, q.X), std::min(p.Y, q.Y), std::min(p.Z, q.Z)),
	  Maximum(std::max(p.X, q.X), std::max(p.Y, q.Y), std::max(p.Z, q.Z))
{
	Difference = Maximum - Minimum;
	ExtentA = Difference.X;
	ExtentB = Difference.Y;
	ExtentC = Difference.Z;
	Size = ExtentA + ExtentB + ExtentC;
	EdgeU.set(ExtentA, 0, 0);
	EdgeV.set(0, ExtentB, 0);
	EdgeW.set(0, 0, ExtentC);
}

bool PDBox::within(const core::vector3d<float>& point) const
{
	return point.X >= Minimum.X && point.Y >= Minimum.Y && point.Z >= Minimum.Z && point.X <= Maximum.X &&
	       point.Y <= Maximum.Y && point.Z <= Maximum.Z;
}

core::vector3d<float> PDBox::generate(PSRandom& random) const
{
	// Separate statements fix the order of the draws, which C++ would not guarantee inside one
	// expression.
	const float u1 = random.getUniform();
	const float u2 = random.getUniform();
	const float u3 = random.getUniform();
	return Minimum + EdgeU * u1 + EdgeV * u2 + EdgeW * u3;
}

void PDBox::transform(const core::CMatrix4<float>& matrix)
{
	// Starts from the extents centred on the origin, not from the current corners. An extent of 4
	// moved by 10 along x spans 8 to 12.
	const core::vector3d<float> half(ExtentA / 2, ExtentB / 2, ExtentC / 2);
	Minimum = transformPoint(matrix, -half);
	Maximum = transformPoint(matrix, half);
	EdgeU = rotateDirection(matrix, core::vector3d<float>(ExtentA, 0, 0));
	EdgeV = rotateDirection(matrix, core::vector3d<float>(0, ExtentB, 0));
	EdgeW = rotateDirection(matrix, core::vector3d<float>(0, 0, ExtentC));
	Difference = Maximum - Minimum;
}

PDomain* PDBox::copy() const
{
	return new (0, 0, kDomainSourceTag, __LINE__) PDBox(*this);
}

// --- sphere ----------------------------------------------------------------------------------------

PDSphere::PDSphere(const core::vector3d<float>& centre, float radius1, float radius2)
	: Centre(centre), OuterRadius(std::max(radius1, radius2)), InnerRadius(std::min(radius1, radius2))
{
	OuterRadiusSq = OuterRadius * OuterRadius;
	InnerRadiusSq = InnerRadius * InnerRadius;
	Thickness = OuterRadius - InnerRadius;
	// Exact equality selects the surface case, where Size is an area instead of a volume: radii 1
	// and 1 give about 12.57, radii 0 and 1 about 4.19.
	Surface = InnerRadius == OuterRadius;
	constexpr double kFourThirdsPi = 4.1887903296220665;
	if (Surface)
		Size = 4 * kPi * OuterRadiusSq;
	else
		Size = static_cast<float>(kFourThirdsPi * (OuterRadiusSq * OuterRadius)) -
		       static_cast<float>(kFourThirdsPi * (InnerRadiusSq * InnerRadius));
}

// Compares squares to avoid a root. For a surface both limits are the same number, so only an
// exact match counts as inside.
bool PDSphere::within(const core::vector3d<float>& point) const
{
	const float distanceSq = (point - Centre).getLengthSQ();
	return InnerRadiusSq <= distanceSq && distanceSq <= OuterRadiusSq;
}

core::vector3d<float> PDSphere::generate(PSRandom& random) const
{
	core::vector3d<float> direction;
	// Cube points reach 0.5 along each axis, so 0.25 is the squared radius of the ball inside.
	// Dropping points outside it stops directions from crowding toward the cube's corners. The
	// number of draws therefore varies, at about 1.9 tries on average.
	do
	{
		direction = random.getCubePoint();
	} while (direction.getLengthSQ() > 0.25f);
	direction.normalize();
	if (Surface)
		return Centre + direction * OuterRadius;
	// Radii 2 and 6 with a draw of 0.25 give a distance of 3.
	return Centre + direction * (InnerRadius + random.getUniform() * Thickness);
}

void PDSphere::transform(const core::CMatrix4<float>& matrix)
{
	Centre = matrix.getTranslation();
}

PDomain* PDSphere::copy() const
{
	return new (0, 0, kDomainSourceTag, __LINE__) PDSphere(*this);
}

// --- cylinder --------------------------------------------------------------------------------------

PDCylinder::PDCylinder(float height, float radius)
	: OuterRadius(radius), InnerRadius(0), OuterRadiusSq(radius * radius), InnerRadiusSq(0), Thickness(radius),
	  Size(kPi * radius * radius * std::fabs(height)), Height(height)
{
	build();
}

void PDCylinder::build()
{
	Base.set(0, -Height / 2, 0);
	Axis.set(0, Height, 0);
	const float lengthSq = Axis.getLengthSQ();
	// Zero height stores 0 here, which makes t in within() zero instead of dividing by zero.
	InverseAxisLengthSq = lengthSq != 0 ? 1 / lengthSq : 0;

	core::vector3d<float> normal = Axis;
	normal.normalize();
	core::vector3d<float> start(1, 0, 0);
	// A start vector almost parallel to the axis would leave nearly nothing after the projection
	// below, so another one is used.
	if (std::fabs(start.dotProduct(normal)) > 0.999f)
		start.set(0, 1, 0);
	SideU = start - normal * start.dotProduct(normal);
	SideU.normalize();
	// For a positive height the axis is +y, which gives sides (1, 0, 0) and (0, 0, 1).
	SideV = SideU.crossProduct(normal);
}

bool PDCylinder::within(const core::vector3d<float>& point) const
{
	const core::vector3d<float> d = point - Base;
	// Position along the axis as a fraction: height 4 puts the base at y = -2, so a point at y = 1
	// gives 4 * 3 / 16 = 0.75.
	const float t = Axis.dotProduct(d) * InverseAxisLengthSq;
	if (t < 0 || t > 1)
		return false;
	const float distanceSq = (d - Axis * t).getLengthSQ();
	return InnerRadiusSq <= distanceSq && distanceSq <= OuterRadiusSq;
}

core::vector3d<float> PDCylinder::generate(PSRandom& random) const
{
	const float t = random.getUniform();
	const float theta = random.getUniform() * 2 * kPi;
	// The radius is drawn evenly, not by area, so points crowd toward the axis.
	const float rho = InnerRadius + random.getUniform() * Thickness;
	return Base + Axis * t + SideU * (rho * std::cos(theta)) + SideV * (rho * std::sin(theta));
}

void PDCylinder::transform(const core::CMatrix4<float>& matrix)
{
	// The members still hold the last placement; build() must restore them before the matrix is
	// applied again.
	build();
	Base = transformPoint(matrix, Base);
	Axis = rotateDirection(matrix, Axis);
	SideU = rotateDirection(matrix, SideU);
	SideV = rotateDirection(matrix, SideV);
	// The matrix may scale the axis, so the inverse used by within() has to be refreshed.
	const float lengthSq = Axis.getLengthSQ();
	InverseAxisLengthSq = lengthSq != 0 ? 1 / lengthSq : 0;
}

PDomain* PDCylinder::copy() const
{
	return new (0, 0, kDomainSourceTag, __LINE__) PDCylinder(*this);
}

} // namespace ps
} // namespace lumora
