#ifndef LUMORA_PS_PDOMAIN_H
#define LUMORA_PS_PDOMAIN_H

#include <cstdint>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/vector3d.h"

namespace lumora
{
namespace ps
{
class PSRandom;

//! A region of space the emitter draws start positions from. `transform` always rebuilds the
//! placed shape from the kind's construction values, so placing it every step never accumulates.
//! Domains are allocated with the engine's tracked object allocation; delete them with delete.
class PDomain
{
public:
	//! The kinds, numbered as the emitter types.
	enum E_DOMAIN_TYPE : std::int32_t
	{
		EDT_BOX = 0,
		EDT_SPHERE = 1,
		EDT_CYLINDER = 2
	};

	virtual ~PDomain() = default;

	virtual bool within(const core::vector3d<float>& point) const = 0;
	//! A random point, drawing from the generator as each kind says.
	virtual core::vector3d<float> generate(PSRandom& random) const = 0;
	//! Places the construction shape by the matrix (how much of it applies depends on the kind).
	virtual void transform(const core::CMatrix4<float>& matrix) = 0;
	//! The kind's size figure (see each kind), fixed at construction.
	virtual float size() const = 0;
	virtual E_DOMAIN_TYPE getType() const = 0;
	//! A new domain of the same kind with all members copied.
	virtual PDomain* copy() const = 0;
};

//! A box, possibly turned: minimum + U1 u + U2 v + U3 w. Size is the sum of the extents, not the volume.
class PDBox : public PDomain
{
public:
	//! Extents a along x, b along y, c along z, centred on the origin.
	PDBox(float a, float b, float c);
	//! Between two corners, each axis ordered.
	PDBox(const core::vector3d<float>& p, const core::vector3d<float>& q);

	//! Inside when minimum <= point <= maximum per axis, both ends included (after a rotation the
	//! corners are no longer bounds, and the test still compares against them).
	bool within(const core::vector3d<float>& point) const override;
	core::vector3d<float> generate(PSRandom& random) const override;
	//! Corners M p of the construction corners, edges M3 of the construction edges.
	void transform(const core::CMatrix4<float>& matrix) override;
	float size() const override { return Size; }
	E_DOMAIN_TYPE getType() const override { return EDT_BOX; }
	PDomain* copy() const override;

	const core::vector3d<float>& getMinimum() const { return Minimum; }
	const core::vector3d<float>& getMaximum() const { return Maximum; }

private:
	core::vector3d<float> Minimum;
	core::vector3d<float> Maximum;
	core::vector3d<float> Difference;
	float Size;
	float ExtentA, ExtentB, ExtentC;
	core::vector3d<float> EdgeU, EdgeV, EdgeW;
};

//! A ball or spherical shell. Start radii are uniform between inner and outer, so points crowd
//! toward the centre; equal radii make a surface.
class PDSphere : public PDomain
{
public:
	//! The larger radius is the outer one.
	PDSphere(const core::vector3d<float>& centre, float radius1, float radius2);

	bool within(const core::vector3d<float>& point) const override;
	//! A direction from a rejection-sampled cube point (three draws per try), then the radius
	//! (one more draw unless a surface).
	core::vector3d<float> generate(PSRandom& random) const override;
	//! Only the translation applies: scale and rotation leave the radii.
	void transform(const core::CMatrix4<float>& matrix) override;
	float size() const override { return Size; }
	E_DOMAIN_TYPE getType() const override { return EDT_SPHERE; }
	PDomain* copy() const override;

	const core::vector3d<float>& getCentre() const { return Centre; }
	float getOuterRadius() const { return OuterRadius; }
	float getInnerRadius() const { return InnerRadius; }

private:
	core::vector3d<float> Centre;
	float OuterRadius, InnerRadius;
	float OuterRadiusSq, InnerRadiusSq;
	float Thickness;
	float Size;
	bool Surface;
};

//! A solid cylinder along y, centred on the origin before placement: p0 + axis t + u rho cos theta
//! + v rho sin theta.
class PDCylinder : public PDomain
{
public:
	//! Height first, radius second.
	PDCylinder(float height, float radius);

	bool within(const core::vector3d<float>& point) const override;
	core::vector3d<float> generate(PSRandom& random) const override;
	//! Rebuilt from the height, then base point, axis and side vectors placed (sides keep any scale).
	void transform(const core::CMatrix4<float>& matrix) override;
	float size() const override { return Size; }
	E_DOMAIN_TYPE getType() const override { return EDT_CYLINDER; }
	PDomain* copy() const override;

private:
	//! Base point, axis and side vectors of the unplaced cylinder of the stored height.
	void build();

	core::vector3d<float> Base;
	core::vector3d<float> Axis;
	core::vector3d<float> SideU, SideV;
	float OuterRadius, InnerRadius;
	float OuterRadiusSq, InnerRadiusSq;
	float Thickness;
	float InverseAxisLengthSq; // 0 for a zero axis
	float Size;
	float Height;
};

} // namespace ps
} // namespace lumora

#endif
