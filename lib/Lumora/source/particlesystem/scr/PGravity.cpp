/*
 * Accelerates particles by the pull that SForcePull computes at each one's own position.
 */
#include "particlesystem/include/PGravity.h"

#include "particlesystem/include/IParticleContext.h"
#include "particlesystem/include/PForcePull.h"

namespace lumora
{
namespace ps
{

void PGravity::apply(SParticle* first, SParticle* last, IParticleContext& context)
{
	if (!Parameters || !Parameters->Transform)
		return;
	const float dt = context.deltaTime;
	for (SParticle* p = first; p != last; ++p)
	{
		const SForcePull pull = SForcePull::compute(*Parameters->Transform, Parameters->Strength, Parameters->Decay,
		                                            Parameters->Type, p->position);
		// Scaled by the time step and added to velocity only; positions are left for the motion
		// update.
		p->velocity += pull.Direction * (pull.Magnitude * dt);
	}
}

} // namespace ps
} // namespace lumora
