#ifndef LUMORA_PS_PFORCEPULL_H
#define LUMORA_PS_PFORCEPULL_H

#include <cstdint>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/vector3d.h"

namespace lumora
{
namespace ps
{

//! The pull shared by gravity and wind, from the force node's placement T.
struct SForcePull
{
	core::vector3d<float> Direction; // unit, or zero
	float Magnitude = 0;

	//! Spherical (type not 0): towards T's translation P (zero direction at P), magnitude
	//! strength x 1000 x e^(-decay |P - position|). Planar (type 0): along T's normalised third axis
	//! N, magnitude strength x 1000 x e^(-decay |N . (position - P)|). Without decay > 0 the
	//! magnitude is strength x 1000. The exponential is taken in double precision.
	static SForcePull compute(const core::CMatrix4<float>& placement, float strength, float decay, std::int32_t type,
	                          const core::vector3d<float>& position);
};

} // namespace ps
} // namespace lumora

#endif
