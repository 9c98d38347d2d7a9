/*
 * Spins particle positions around a pivot at a speed in degrees per second for each axis. Each
 * affect call measures the time since the last one, builds one sine and cosine pair per axis, and
 * applies them to the particles in turn. Because positions are changed in place, the rotation
 * accumulates from call to call, and LastTime is the state that links the calls.
 */
#include "lumora/scene/CParticleRotationAffector.h"

#include "lumora/core/lumoraMath.h"
#include "lumora/scene/ParticleAffectorSupport.h"
#include "lumora/scene/SParticle.h"

#include <cmath>

namespace lumora
{
namespace scene
{

namespace
{
// Cosine and sine of one step's angle, shared by the whole particle array.
struct SPlaneTurn
{
	float c;
	float s;
};

SPlaneTurn planeTurn(float degrees)
{
	const double radians = (double)degrees * core::DEGTORAD64;
	return SPlaneTurn{(float)std::cos(radians), (float)std::sin(radians)};
}

void turnInPlane(float& a, float& b, const SPlaneTurn& t)
{
	// Both results are worked out before either is stored, since each needs the old a and b. A
	// quarter turn takes (1, 0) to (0, 1).
	const float a2 = a * t.c - b * t.s;
	const float b2 = a * t.s + b * t.c;
	a = a2;
	b = b2;
}
} // namespace

CParticleRotationAffector::CParticleRotationAffector(const core::vector3d<float>& speed, const core::vector3d<float>& pivotPoint)
	: PivotPoint(pivotPoint), Speed(speed)
{
}

void CParticleRotationAffector::affect(std::uint32_t now, SParticle* particles, std::uint32_t count)
{
	// The time is kept even while disabled, so enabling again does not jump by the pause.
	if (LastTime == 0)
	{
		// A LastTime of 0 means no earlier time is known, so there is no step to turn by yet.
		LastTime = now;
		return;
	}
	// A speed of 90 and a gap of 500 ms give a turn of 45 degrees.
	const float t = (float)(now - LastTime) / 1000.0f;
	LastTime = now;
	if (!Enabled || count == 0 || particles == nullptr)
		return;

	// One angle per axis for the whole step, so the sines are taken once, not per particle.
	const SPlaneTurn aboutX = planeTurn(Speed.X * t);
	const SPlaneTurn aboutY = planeTurn(Speed.Y * t);
	const SPlaneTurn aboutZ = planeTurn(Speed.Z * t);
	for (std::uint32_t i = 0; i < count; ++i)
	{
		core::vector3d<float>& pos = particles[i].position;
		// Skipping an axis without speed spares the position the rounding of going to the pivot
		// and back.
		if (Speed.X != 0.0f)
		{
			core::vector3d<float> p = pos - PivotPoint;
			turnInPlane(p.Y, p.Z, aboutX);
			pos = p + PivotPoint;
		}
		if (Speed.Y != 0.0f)
		{
			// Taken again from pos, which the X turn may have moved.
			core::vector3d<float> p = pos - PivotPoint;
			turnInPlane(p.X, p.Z, aboutY);
			pos = p + PivotPoint;
		}
		if (Speed.Z != 0.0f)
		{
			core::vector3d<float> p = pos - PivotPoint;
			turnInPlane(p.X, p.Y, aboutZ);
			pos = p + PivotPoint;
		}
	}
}

void CParticleRotationAffector::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	out->addVector3d("PivotPoint", PivotPoint, false);
	out->addVector3d("Speed", Speed, false);
}

std::int32_t CParticleRotationAffector::deserializeAttributes(std::int32_t startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	particle_affector::CBlockReader reader(in, startIndex);
	(void)(reader.readVector("PivotPoint", PivotPoint) && reader.readVector("Speed", Speed));
	return reader.index();
}

} // namespace scene
} // namespace lumora
