#ifndef LUMORA_PS_PDEFLECTOR_H
#define LUMORA_PS_PDEFLECTOR_H

#include <cstdint>

#include "lumora/core/CMatrix4.h"

namespace lumora
{
namespace ps
{
class IParticleContext;
struct SParticle;

//! A deflector node's parameter block: its absolute transformation, then the record's floats 0 to 6.
struct SDeflectorParameters
{
	const core::CMatrix4<float>* Transform = nullptr;
	float Bounce = 0;
	float Variation = 0;
	float Chaos = 0;
	float Friction = 0;
	float InheritVelocity = 0;
	float Width = 0;
	float Length = 0;
};

//! Bounces particles off the rectangle through the node's position spanned by its first two axes
//! (|X| x width by |Y| x length), with the third axis as normal. A particle that crosses the
//! plane inside the rectangle within this step leaves from the crossing point, 0.3 units off the
//! plane on the normal's side, with its normal speed reversed and scaled by the bounce (spread by
//! the variation), its tangential speed reduced by the friction, scattered by the chaos and
//! pushed by the deflector's own motion times the inherited velocity. A rectangle of zero width
//! or length touches nothing. Random values come from the system's generator.
class PDeflector
{
public:
	static constexpr std::int32_t Priority = 1;

	//! previous: the node's transformation when the force was made; it then follows the node each step.
	PDeflector(const SDeflectorParameters* parameters, const core::CMatrix4<float>& previous)
		: Parameters(parameters), Previous(previous)
	{
	}

	void apply(SParticle* first, SParticle* last, IParticleContext& context);

	const core::CMatrix4<float>& getPreviousTransform() const { return Previous; }

private:
	//! The friction factor for a bounce of normal speed R against tangential speed tau, with rest
	//! seconds of the step left after the crossing.
	float getFrictionFactor(float bounced, float tangential, float rest) const;

	const SDeflectorParameters* Parameters;
	core::CMatrix4<float> Previous;
};

} // namespace ps
} // namespace lumora

#endif
