/*
 * Moves particles along a force computed at each one's position, with random turbulence added on
 * request.
 */
#include "particlesystem/include/PWind.h"

#include "particlesystem/include/IParticleContext.h"
#include "particlesystem/include/PForcePull.h"
#include "particlesystem/include/PSRandom.h"

namespace lumora
{
namespace ps
{

void PWind::apply(SParticle* first, SParticle* last, IParticleContext& context)
{
	// Without parameters or a transform the particles stay as they are.
	if (!Parameters || !Parameters->Transform)
		return;
	const float dt = context.deltaTime;
	const float turbulence = Parameters->Turbulence;
	PSRandom& random = context.getTurbulenceRandom();
	for (SParticle* p = first; p != last; ++p)
	{
		const SForcePull pull = SForcePull::compute(*Parameters->Transform, Parameters->Strength, Parameters->Decay,
		                                            Parameters->Type, p->position);
		core::vector3d<float> push = pull.Direction * (pull.Magnitude * dt);
		// Each particle draws three random numbers here, one for each axis; at zero turbulence the
		// context's generator is not advanced.
		if (turbulence > 0)
		{
			const float scale = Parameters->Frequency * dt * turbulence;
			push.X += random.getUniform() * scale;
			push.Y += random.getUniform() * scale;
			push.Z += random.getUniform() * scale;
		}
		p->position += push * dt;
	}
}

} // namespace ps
} // namespace lumora
