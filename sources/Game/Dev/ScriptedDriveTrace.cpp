/*
 * Writes throttle, steering and cruise speed for a vehicle, and seat and flags for a character,
 * holding each field back while it rests. Values are formatted first and compared as text, so
 * whatever rounds to the resting string counts as at rest. Whether a field has started is read
 * from the trace's own rows and not stored here, so each field wakes by itself and its return to
 * rest is still written.
 */
#include "Game/Dev/ScriptedDriveTrace.h"

#include <cstdio>

#include "Game/Dev/WorldTrace.h"
#include "Game/Characters/Character.h"
#include "Game/Vehicles/Vehicle.h"

void ScriptedDriveTrace::reportAwake(WorldTrace& trace, const std::string& subject, const char* field,
									 const std::string& value, const char* resting)
{
	if (value != resting || trace.hasRow(subject, field))
		trace.report(subject, field, value);
}

void ScriptedDriveTrace::traceVehicle(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle)
{
	reportAwake(trace, subject, "throttle", WorldTrace::coordinate(vehicle.throttle), "0.00");
	// At rest whatever the direction: it steers nothing while the amount is 0.
	// The read-back clears the steering every frame: without a new one, the one the frame used.
	const bool given = vehicle.steerAmount != 0.0f || vehicle.frameSteerAmount == 0.0f;
	// With steerAmount 0, frameSteerAmount 0.5 and frameSteerDirection 1 the row reads "1:0.50";
	// once both amounts are 0 the current pair is taken and the amount is "0.00".
	const std::string amount = WorldTrace::coordinate(given ? vehicle.steerAmount : vehicle.frameSteerAmount);
	const int direction = given ? vehicle.steerDirection : vehicle.frameSteerDirection;
	// reportAwake does not fit here: it would compare the joined text, direction included, with a
	// single resting value.
	if (amount != "0.00" || trace.hasRow(subject, "steer"))
		trace.report(subject, "steer", std::to_string(direction) + ":" + amount);
	reportAwake(trace, subject, "cruise", WorldTrace::coordinate(vehicle.cruiseSpeed), "0.00");
}

int ScriptedDriveTrace::seatOf(const Character& character)
{
	// The driver's flag is tested first, so it wins when both are set.
	if ((character.flags & Character::kDriverFlag) != 0)
		return 1;
	return (character.flags & Character::kPassengerFlag) != 0 ? 2 : 0;
}

void ScriptedDriveTrace::traceCharacter(WorldTrace& trace, const std::string& subject, const Character& character)
{
	reportAwake(trace, subject, "seat", std::to_string(seatOf(character)), "0");
	// Sixteen bytes hold the longest text of a 32-bit value, "0xffffffff" and its terminator.
	char flags[16];
	std::snprintf(flags, sizeof flags, "0x%x", static_cast<unsigned>(character.flags));
	reportAwake(trace, subject, "flags", flags, "0x0");
}
