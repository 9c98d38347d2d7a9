/*
 * Holds the default rule for which shapes may collide.
 */
#include "physics/b2WorldCallbacks.h"

#include "physics/b2Shape.h"

namespace physics
{

bool b2ContactFilter::ShouldCollide(b2Shape* shape1, b2Shape* shape2)
{
	const b2FilterData& filter1 = shape1->GetFilterData();
	const b2FilterData& filter2 = shape2->GetFilterData();
	// Two shapes of group -2 never collide and two of group 3 do, whatever their masks; groups 3
	// and 5 fall through to the bits.
	if (filter1.groupIndex == filter2.groupIndex && filter1.groupIndex != 0)
		return filter1.groupIndex > 0;
	return (filter1.maskBits & filter2.categoryBits) != 0 && (filter1.categoryBits & filter2.maskBits) != 0;
}

} // namespace physics
