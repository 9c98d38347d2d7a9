#ifndef LUMORA_PS_PEMITTERMODEL_H
#define LUMORA_PS_PEMITTERMODEL_H

#include <cstdint>

#include "particlesystem/include/IParticleContext.h"

namespace lumora
{
namespace ps
{
class PDomain;

//! Draws each new particle's start position from an emission domain placed at the node's current
//! world placement, so particles stay where they were born when the node moves. Parameters
//! "EmitterType" (0 box, 1 ball, 2 cylinder), "RadiusLength", "Width" and "Height" (2 each); a
//! change takes effect at the next reset.
class PEmitterModel : public virtual IParticleContext
{
public:
	//! Starts with the box from (-1, -1, -1) to (1, 1, 1).
	PEmitterModel();
	~PEmitterModel() override;

	//! The domain rebuilt from the type and sizes: box Width x Height x RadiusLength, ball of radius
	//! RadiusLength, cylinder of height Height and radius RadiusLength along y; none for another type.
	void resetEmitter() override;
	//! The domain placed once by the node transformation, then one position per new particle in
	//! order. Without a domain the particles start at the node's position.
	void initPosition(SParticle* first, SParticle* last) override;

	const PDomain* getDomain() const { return Domain; }

protected:
	PDomain* Domain;
	std::int32_t EmitterType = 0;
	float RadiusLength = 2.0f;
	float Width = 2.0f;
	float Height = 2.0f;
};

} // namespace ps
} // namespace lumora

#endif
