#include "Game/Kestrane/Vehicle/Vehicle.h"

#include "standin/CallRecorder.h"

void Vehicle::snapToRoad()
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Vehicle::snapToRoad", getName() != nullptr ? getName() : "");
}

// Leaves corners untouched when the vehicle is disabled. At the origin facing (0, -1), with length
// 4, width 2 and no margin, the corners are (1, -2), (1, 2), (-1, 2) and (-1, -2),
// counter-clockwise from the front left.
void Vehicle::getChassisCorners(lumora::core::vector3df corners[4], float margin)
{
	if (!isEnabled())
		return;
	lumora::core::vector3df forward = getDirection();
	forward.Z = 0.0f;
	// A vertical facing has no length once flattened, so a fixed direction replaces it.
	if (forward.getLengthSQ() == 0.0f)
		forward.set(0.0f, -1.0f, 0.0f);
	forward.normalize();
	const lumora::core::vector3df right(forward.Y, -forward.X, 0.0f);
	const lumora::core::vector3df along = forward * (chassisLength * 0.5f + margin);
	const lumora::core::vector3df across = right * (chassisWidth * 0.5f + margin);
	const lumora::core::vector3df at = getPosition();
	corners[0] = at + along - across;
	corners[1] = at - along - across;
	corners[2] = at - along + across;
	corners[3] = at + along + across;
}

void Vehicle::callOnEvent()
{
	onEvent(0);
}
