#ifndef LUMORA_SCENE_SPARTICLE_H
#define LUMORA_SCENE_SPARTICLE_H

#include <cstdint>

#include "lumora/core/SColor.h"
#include "lumora/core/vector3d.h"

namespace lumora
{
namespace scene
{

//! One particle of the classic particle-system node: 17 four-byte words. Emitters fill position to
//! birthVelocity; size and spin are written only by the size and spin affectors.
struct SParticle
{
	//! Node space for local particles, world space for global ones.
	core::vector3df position;
	//! Units per millisecond; added to the position each step.
	core::vector3df velocity;
	//! Timer value (ms) at emission.
	std::uint32_t birthTime = 0;
	//! Timer value (ms) after which the particle is removed.
	std::uint32_t deathTime = 0;
	video::SColor color;
	//! Colour at emission, the start of the fade-out.
	video::SColor birthColor;
	//! Velocity at emission, the start of the gravity blend.
	core::vector3df birthVelocity;
	float size = 0.0f;
	//! Percent, drawn by the size affector at birth.
	float sizeVariation = 0.0f;
	//! Radians.
	float spinAngle = 0.0f;
	//! Percent of the spin time, drawn by the spin affector at birth.
	float spinVariation = 0.0f;
};

static_assert(sizeof(SParticle) == 17 * 4, "a particle is 17 words");

} // namespace scene
} // namespace lumora

#endif
