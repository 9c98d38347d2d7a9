#include "Game/Dev/VehicleBoatTrace.h"

#include <cstdio>

#include "Game/Dev/WorldTrace.h"
#include "Game/Vehicles/Boat.h"

void traceVehicleBoat(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle)
{
	const auto* boat = dynamic_cast<const Boat*>(&vehicle);
	if (boat == nullptr)
		return;
	// The rate is a few hundredths: two decimals would hide its climb.
	char rate[32];
	std::snprintf(rate, sizeof(rate), "%.5f", static_cast<double>(boat->propellerRate));
	trace.report(subject, "prop", rate);
	trace.report(subject, "inwater", boat->inWater != 0 ? "1" : "0");
}
