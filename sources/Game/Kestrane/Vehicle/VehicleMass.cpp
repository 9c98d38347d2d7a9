/*
 * Event 0 goes out before the immovable flag is raised; restoring only clears the flag.
 */
#include "Game/Kestrane/Vehicle/Vehicle.h"

void Vehicle::makeImmovable()
{
	onEvent(0);
	immovable = 1;
}

void Vehicle::restoreMass()
{
	immovable = 0;
}
