#ifndef LUMORA_PS_PWIND_H
#define LUMORA_PS_PWIND_H

#include <cstdint>

#include "lumora/core/CMatrix4.h"

namespace lumora
{
namespace ps
{
class IParticleContext;
struct SParticle;

//! A wind node's parameter block: its absolute transformation, then the record's floats 0, 1, 3,
//! 4, 5 and 2, in this order.
struct SWindParameters
{
	const core::CMatrix4<float>* Transform = nullptr;
	float Strength = 0;
	float Decay = 0;
	float Turbulence = 0;
	float Frequency = 0;
	float Scale = 0;       // kept, not used by the force
	std::int32_t Type = 0; // 0 planar, any other value spherical
};

//! Pushes particle positions (not velocities) along the pull of SForcePull: per axis x, y, z,
//! g = direction x magnitude x step, plus, with turbulence u > 0, U x frequency x step x u from
//! the system's turbulence generator (one draw per axis, so the push never points backward);
//! then position += g x step.
class PWind
{
public:
	static constexpr std::int32_t Priority = 0;

	explicit PWind(const SWindParameters* parameters) : Parameters(parameters) {}

	void apply(SParticle* first, SParticle* last, IParticleContext& context);

private:
	const SWindParameters* Parameters;
};

} // namespace ps
} // namespace lumora

#endif
