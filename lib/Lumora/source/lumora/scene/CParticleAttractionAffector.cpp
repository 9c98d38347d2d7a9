/*
 * Shifts particle positions along the line to a point by a distance that depends on elapsed time
 * and speed, not on how far away the particle is. Each affect call measures the time since the one
 * before, so calls must come with a running millisecond clock. The attributes are written and read
 * back in one fixed order.
 */
#include "lumora/scene/CParticleAttractionAffector.h"

#include "lumora/scene/ParticleAffectorSupport.h"
#include "lumora/scene/SParticle.h"

#include <cmath>

namespace lumora
{
namespace scene
{

CParticleAttractionAffector::CParticleAttractionAffector(const core::vector3d<float>& point, float speed, bool attract, bool affectX,
	bool affectY, bool affectZ)
	: Point(point), Speed(speed), AffectX(affectX), AffectY(affectY), AffectZ(affectZ), Attract(attract)
{
}

void CParticleAttractionAffector::affect(std::uint32_t now, SParticle* particles, std::uint32_t count)
{
	// The time is kept even while disabled, so enabling again does not jump by the pause.
	if (LastTime == 0)
	{
		LastTime = now;
		return;
	}
	// Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 gives 32.
	const std::uint32_t dt = now - LastTime;
	LastTime = now;
	if (!Enabled || count == 0 || particles == nullptr)
		return;

	// Speed is in units per second: 10 over 50 ms gives a step of 0.5.
	const float step = Speed * ((float)dt / 1000.0f);
	for (std::uint32_t i = 0; i < count; ++i)
	{
		SParticle& p = particles[i];
		core::vector3d<float> d = Point - p.position;
		const float lengthSq = d.X * d.X + d.Y * d.Y + d.Z * d.Z;
		// A particle on the point has no direction to go.
		if (lengthSq != 0.0f)
			d *= 1.0f / std::sqrt(lengthSq);
		// The axis switches below act after the direction is scaled, so a disabled axis loses its
		// share. For an offset of (3, 4, 0) and a step of 1 the move is (0.6, 0.8, 0); with
		// AffectY off the particle moves just 0.6.
		d *= step;
		if (!Attract)
			d = -d;
		if (AffectX)
			p.position.X += d.X;
		if (AffectY)
			p.position.Y += d.Y;
		if (AffectZ)
			p.position.Z += d.Z;
	}
}

void CParticleAttractionAffector::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	out->addVector3d("Point", Point, false);
	out->addFloat("Speed", Speed, false);
	out->addBool("Attract", Attract, false);
	out->addBool("AffectX", AffectX, false);
	out->addBool("AffectY", AffectY, false);
	out->addBool("AffectZ", AffectZ, false);
}

std::int32_t CParticleAttractionAffector::deserializeAttributes(std::int32_t startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	// The && chain stops at the first read that answers false, so later fields are not read. Its
	// result is dropped because the caller is given the reader's index instead. The order must
	// match serializeAttributes.
	particle_affector::CBlockReader reader(in, startIndex);
	(void)(reader.readVector("Point", Point) && reader.readFloat("Speed", Speed) && reader.readBool("Attract", Attract) &&
		reader.readBool("AffectX", AffectX) && reader.readBool("AffectY", AffectY) && reader.readBool("AffectZ", AffectZ));
	return reader.index();
}

} // namespace scene
} // namespace lumora
