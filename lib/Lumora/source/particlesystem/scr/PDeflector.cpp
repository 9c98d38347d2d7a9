/*
 * Bounces particles off a flat rectangle placed by a matrix. For each particle it finds where this
 * step's straight path crosses the plane, checks that the hit lies within the rectangle, and
 * rebuilds the velocity from bounce, friction, chaos and the rectangle's own movement. The
 * placement is remembered between calls to measure that movement.
 */
#include "particlesystem/include/PDeflector.h"

#include <cmath>

#include "particlesystem/include/IParticleContext.h"
#include "particlesystem/include/PSRandom.h"

namespace lumora
{
namespace ps
{
namespace
{

core::vector3d<float> column(const core::CMatrix4<float>& m, int first)
{
	return core::vector3d<float>(m[first], m[first + 1], m[first + 2]);
}

} // namespace

// Returns the share of tangential speed that is kept. Grazing hits lose speed over the rest of the
// step, steep ones lose the full friction at once, and a linear blend joins the two. With
// tangential speed 100, a bounced speed of 5.25 gives w = 0.5, the mean of both.
float PDeflector::getFrictionFactor(float bounced, float tangential, float rest) const
{
	const float friction = Parameters->Friction;
	if (friction == 0)
		return 1;
	// Handled apart because the logarithm below has no finite value at friction 1.
	if (friction == 1)
		return 0;
	const float power = static_cast<float>(std::exp(rest * std::log(1.0 - friction)));
	if (bounced < 0.035f * tangential)
		return power;
	if (bounced < 0.07f * tangential)
	{
		const float w = (bounced / tangential) / 0.035f - 1;
		return (1 - friction) * w + (1 - w) * power;
	}
	return 1 - friction;
}

void PDeflector::apply(SParticle* first, SParticle* last, IParticleContext& context)
{
	if (!Parameters || !Parameters->Transform)
		return;
	const core::CMatrix4<float>& placement = *Parameters->Transform;
	const float dt = context.deltaTime;
	const core::vector3d<float> origin = placement.getTranslation();
	core::vector3d<float> normal = column(placement, 8);
	normal.normalize();
	const core::vector3d<float> axisX = column(placement, 0);
	const core::vector3d<float> axisY = column(placement, 4);
	const float halfWidth = axisX.getLength() * Parameters->Width * 0.5f;
	const float halfLength = axisY.getLength() * Parameters->Length * 0.5f;
	const float bounce = Parameters->Bounce;
	const float spreadWidth = bounce * Parameters->Variation;
	PSRandom& random = context.getRandom();

	// A rectangle without area can be crossed nowhere (and would divide by zero below).
	if (halfWidth != 0 && halfLength != 0)
	{
		for (SParticle* p = first; p != last; ++p)
		{
			const core::vector3d<float> v = p->velocity;
			// Distance moved along the normal in this step. Zero means parallel motion or no
			// elapsed time, and would divide by zero below.
			const float s = normal.dotProduct(v) * dt;
			if (s == 0)
				continue;
			// Fraction of the step before the crossing: 2 above the plane and moving 8 toward it
			// gives 0.25. The negated test also rejects a value that is not a number.
			const float t = normal.dotProduct(origin - p->position) / s;
			if (!(t > 0 && t <= 1))
				continue;
			const core::vector3d<float> r = p->position + v * dt * t - origin;
			const float a = r.dotProduct(-axisY) / halfLength;
			if (!(a >= -1 && a <= 1))
				continue;
			const float b = r.dotProduct(axisX) / halfWidth;
			if (!(b >= -1 && b <= 1))
				continue;

			const float e = spreadWidth != 0 ? random.getSpread(spreadWidth) : 0;
			const float vn = normal.dotProduct(v);
			const float bounced = -vn * (bounce + e);
			const core::vector3d<float> vt = v - normal * vn;
			const float phi = getFrictionFactor(bounced, vt.getLength(), (1 - t) * dt);
			core::vector3d<float> out = normal * bounced + vt * phi;
			if (Parameters->Chaos > 0)
			{
				out = random.scatter(out, Parameters->Chaos);
				// Chaos may turn the velocity back through the plane. Mirroring it keeps the
				// particle on the normal's side: -3 becomes +3.
				const float along = normal.dotProduct(out);
				if (along < 0)
					out -= normal * (2 * along);
			}
			if (Parameters->InheritVelocity > 0)
			{
				const core::vector3d<float> before = Previous.getTranslation() + (-column(Previous, 4)) * (a * halfLength) +
				                                     column(Previous, 0) * (b * halfWidth);
				out += (origin + r - before) * Parameters->InheritVelocity;
			}
			p->position = origin + r + normal * 0.3f;
			p->velocity = out;
		}
	}
	// Stored even when nothing was hit, so the next call measures movement from this placement.
	Previous = placement;
}

} // namespace ps
} // namespace lumora
