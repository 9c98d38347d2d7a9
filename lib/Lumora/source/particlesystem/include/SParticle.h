#ifndef LUMORA_PS_SPARTICLE_H
#define LUMORA_PS_SPARTICLE_H

#include <cstdint>

#include "lumora/core/vector3d.h"

namespace lumora
{
namespace ps
{

//! One live particle of a behaviour-model system, stored contiguously and copied and swapped as a
//! whole record. Not the classic scene node's particle (lumora::scene::SParticle). A new record
//! holds the values below until the models initialise it.
struct SParticle
{
	core::vector3d<float> position;               // world position
	core::vector3d<float> velocity;               // units per second
	std::uint32_t color = 0xFFFFFFFFu;            // vertex colour, bytes as in video::SColor
	float textureMatrix[6] = {1, 0, 0, 0, 1, 0};  // 2 x 3 texture matrix, rows u then v
	float animOffset = 0;                         // seconds added to the colour-track time
	float animLength = 0;                         // colour-track span for life-mapped time
	float age = 0;                                // seconds since birth
	float life = 0;                               // seconds the particle lives
	float size = 0;                               // current size
	float targetSize = 0;                         // full size
	float spinPeriod = 0;                         // seconds per turn; 0 means no spin
	float spinAngle = 0;                          // radians
	core::vector3d<float> spinAxis;               // unit spin axis, or zero
	float sortKey = 0;                            // squared distance to the viewer
};

} // namespace ps
} // namespace lumora

#endif
