#ifndef LUMORA_PS_PSNULLBAKERS_H
#define LUMORA_PS_PSNULLBAKERS_H

#include <cstdint>

#include "particlesystem/include/BehaviorModels/SBakeContext.h"

namespace lumora
{
namespace ps
{
struct SParticle;

//! Bakers that write nothing, so the template's attribute stays in every copy. Every baker has
//! the same three steps: once per bake, once per particle, once per template vertex.
class PSNullBaker
{
public:
	void beginBake(const SBakeContext&) {}
	void beginParticle(const SParticle&) {}
	void bakeVertex(std::uint8_t*, std::uint32_t) const {}
};

//! No per-particle shader parameters.
class PSNullShaderParametersBaker : public PSNullBaker
{
};

//! Mesh particles keep the template's colours.
class PSNullColorBaker : public PSNullBaker
{
};

} // namespace ps
} // namespace lumora

#endif
