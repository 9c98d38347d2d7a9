/*
 * Reports who drives a vehicle and which vehicle the player rides, naming both through subjectOf
 * so that the values match the subjects of those objects' own rows.
 */
#include "Game/Dev/VehicleUseTrace.h"

#include <cstdio>

#include "Game/Dev/WorldTrace.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"

void traceVehicleUse(WorldTrace& trace, const std::string& subject, Vehicle& vehicle)
{
	LevelObject* driver = vehicle.getDriver();
	trace.report(subject, "driver", driver != nullptr ? trace.subjectOf(*driver) : std::string("none"));
	trace.report(subject, "doors", std::to_string(vehicle.getDoorState()));
}

void tracePlayerVehicleUse(WorldTrace& trace, const Player& player)
{
	LevelObject* ride = player.getVehicle();
	trace.report("player", "vehicle", ride != nullptr ? trace.subjectOf(*ride) : std::string("none"));
	// Without a ride the seat is written as 0, whatever seatSide still holds.
	trace.report("player", "seat", std::to_string(ride != nullptr ? player.seatSide : 0));
	char ai[16];
	std::snprintf(ai, sizeof ai, "0x%x", static_cast<unsigned>(player.aiFlags));
	trace.report("player", "ai", ai);
}
