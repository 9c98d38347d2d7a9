#include "Game/World/PhysicsContactFilter.h"

#include <physics/b2Shape.h>

bool PhysicsContactFilter::bitsCollide(const physics::b2Shape* shape1, const physics::b2Shape* shape2)
{
	const physics::b2FilterData& a = shape1->GetFilterData();
	const physics::b2FilterData& b = shape2->GetFilterData();
	if ((a.categoryBits == 0 && a.maskBits == 0 && a.groupIndex == 0) ||
		(b.categoryBits == 0 && b.maskBits == 0 && b.groupIndex == 0))
		return false;
	if ((a.categoryBits != 0 && b.categoryBits != 0) || a.groupIndex != b.groupIndex)
		if ((b.categoryBits & a.maskBits) == 0 || (b.maskBits & a.categoryBits) == 0)
			return a.groupIndex == 999 || b.groupIndex == 999;
	return true;
}

bool PhysicsContactFilter::ShouldCollide(physics::b2Shape* shape1, physics::b2Shape* shape2)
{
	return bitsCollide(shape1, shape2);
}
