/*
 * Boils the three flags of a door down to one word, and writes that word for the left and the
 * right door.
 */
#include "Game/Dev/VehicleDoorTrace.h"

#include "Game/Dev/WorldTrace.h"
#include "Game/Vehicles/Vehicle.h"

const char* vehicleDoorStateName(const Vehicle& vehicle, bool left)
{
	const bool closed = (left ? vehicle.leftDoorClosed : vehicle.rightDoorClosed) != 0;
	const bool closing = (left ? vehicle.leftDoorClosing : vehicle.rightDoorClosing) != 0;
	const bool openRequested = (left ? vehicle.leftDoorOpenRequested : vehicle.rightDoorOpenRequested) != 0;
	// A close started after an open wins: the door ends shut whatever came first.
	if (closing)
		return "closing";
	// An unclosed door reads "open" even with an open request still set; "opening" is left for one
	// that is still closed with a request pending.
	if (!closed)
		return "open";
	return openRequested ? "opening" : "closed";
}

void traceVehicleDoors(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle)
{
	trace.report(subject, "doorL", vehicleDoorStateName(vehicle, true));
	trace.report(subject, "doorR", vehicleDoorStateName(vehicle, false));
}
