/*
 * Works out the direction and strength of a pull at one position, either toward the placement's
 * origin or, for type 0, along its z column.
 */
#include "particlesystem/include/PForcePull.h"

#include <cmath>

namespace lumora
{
namespace ps
{

SForcePull SForcePull::compute(const core::CMatrix4<float>& placement, float strength, float decay, std::int32_t type,
                               const core::vector3d<float>& position)
{
	SForcePull pull;
	const core::vector3d<float> origin = placement.getTranslation();
	float distance = 0;
	if (type != 0)
	{
		const core::vector3d<float> toOrigin = origin - position;
		distance = toOrigin.getLength();
		if (distance != 0)
			pull.Direction = toOrigin / distance;
	}
	else
	{
		pull.Direction.set(placement[8], placement[9], placement[10]);
		pull.Direction.normalize();
		// Planar pull fades with distance from the plane on either side.
		distance = std::fabs(pull.Direction.dotProduct(position - origin));
	}
	pull.Magnitude = strength * 1000;
	// Strength 2 gives 2000; decay 0.01 at distance 100 reduces that to about 736. Without
	// positive decay, distance has no effect.
	if (decay > 0)
		pull.Magnitude = static_cast<float>(pull.Magnitude * std::exp(-static_cast<double>(decay) * distance));
	return pull;
}

} // namespace ps
} // namespace lumora
