// What the rest of the game asks of the wheels: on the ground or not, one wheel's record, and the
// frame the drawn wheels hang from.
#include "Game/Vehicles/Vehicle.h"

#include "lumora/core/CMatrix4.h"
#include "lumora/scene/ISceneNode.h"
#include "physics/b2Body.h"

namespace
{
int countGroundedWheels(const WheelRecord* wheels, int count)
{
	int grounded = 0;
	for (int i = 0; wheels != nullptr && i < count; ++i)
		grounded += wheels[i].grounded != 0 ? 1 : 0;
	return grounded;
}
} // namespace

bool Vehicle::isAirborne() { return countGroundedWheels(wheels, wheelCount) == 0; }

bool Vehicle::allWheelsGrounded()
{
	return countGroundedWheels(wheels, wheelCount) == (wheels != nullptr ? wheelCount : 0);
}

bool Vehicle::anyWheelGrounded() { return countGroundedWheels(wheels, wheelCount) > 0; }

WheelRecord* Vehicle::getWheel(int index)
{
	return wheels != nullptr && index >= 0 && index < wheelCount ? &wheels[index] : nullptr;
}

void Vehicle::updateWheelFrame()
{
	wheelCentroidWorld = wheelCentroid;
	if (getSceneNode() != nullptr)
		getSceneNode()->getAbsoluteTransformation().rotateVect(wheelCentroidWorld, wheelCentroid);
	if (body != nullptr)
	{
		const physics::b2Vec2 p = body->GetPosition();
		wheelFrame.X = p.x * 100.0f;
		wheelFrame.Y = p.y * 100.0f;
	}
	float height = 0.0f;
	const int count = wheels != nullptr ? wheelCount : 0;
	for (int i = 0; i < count; ++i)
		height += wheels[i].contactPoint.Z;
	wheelFrame.Z = (count > 0 ? height / float(count) : 0.0f) - wheelCentroidWorld.Z;
}
