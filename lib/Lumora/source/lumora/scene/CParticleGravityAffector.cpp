#include "lumora/scene/CParticleGravityAffector.h"

#include "lumora/scene/ParticleAffectorSupport.h"
#include "lumora/scene/SParticle.h"

namespace lumora
{
namespace scene
{

CParticleGravityAffector::CParticleGravityAffector(const core::vector3d<float>& gravity, std::uint32_t timeForceLost)
	: TimeForceLost((float)timeForceLost), Gravity(gravity)
{
}

void CParticleGravityAffector::affect(std::uint32_t now, SParticle* particles, std::uint32_t count)
{
	if (!Enabled || count == 0 || particles == nullptr)
		return;
	// Without a time to lose the force over, gravity takes over at once rather than 0 / 0.
	const bool instant = !(TimeForceLost > 0.0f);
	for (std::uint32_t i = 0; i < count; ++i)
	{
		SParticle& p = particles[i];
		float f = 1.0f;
		if (!instant)
		{
			f = (float)(now - p.birthTime) / TimeForceLost;
			if (!(f > 0.0f))
				f = 0.0f;
			else if (f > 1.0f)
				f = 1.0f;
		}
		// Once the force is lost the gravity vector itself, not a sum that rounds near it.
		p.velocity = f < 1.0f ? p.birthVelocity + (Gravity - p.birthVelocity) * f : Gravity;
	}
}

void CParticleGravityAffector::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	out->addVector3d("Gravity", Gravity, false);
	out->addFloat("TimeForceLost", TimeForceLost, false);
}

std::int32_t CParticleGravityAffector::deserializeAttributes(std::int32_t startIndex, io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	particle_affector::CBlockReader reader(in, startIndex);
	(void)(reader.readVector("Gravity", Gravity) && reader.readFloat("TimeForceLost", TimeForceLost));
	return reader.index();
}

} // namespace scene
} // namespace lumora
