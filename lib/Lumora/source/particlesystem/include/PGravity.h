#ifndef LUMORA_PS_PGRAVITY_H
#define LUMORA_PS_PGRAVITY_H

#include <cstdint>

#include "lumora/core/CMatrix4.h"

namespace lumora
{
namespace ps
{
class IParticleContext;
struct SParticle;

//! A gravity node's parameter block: its absolute transformation, then the record's floats 0, 1, 2.
struct SGravityParameters
{
	const core::CMatrix4<float>* Transform = nullptr;
	float Strength = 0;
	float Decay = 0;
	std::int32_t Type = 0; // 0 planar, any other value spherical
};

//! Accelerates particles along the pull of SForcePull: velocity += direction x magnitude x step.
//! Reads the node's block at every step; a block without transformation does nothing.
class PGravity
{
public:
	static constexpr std::int32_t Priority = 0;

	explicit PGravity(const SGravityParameters* parameters) : Parameters(parameters) {}

	void apply(SParticle* first, SParticle* last, IParticleContext& context);

private:
	const SGravityParameters* Parameters;
};

} // namespace ps
} // namespace lumora

#endif
