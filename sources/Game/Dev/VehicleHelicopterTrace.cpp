#include "Game/Dev/VehicleHelicopterTrace.h"

#include <cstdio>
#include <cstring>

#include "Game/Dev/WorldTrace.h"
#include "Game/Kestrane/Vehicle/Helicopter.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace helicoptertrace
{
//! Four decimals, never "-0.0000": the rotor rate and the lean are small numbers.
std::string fine(float value)
{
	char text[48];
	std::snprintf(text, sizeof(text), "%.4f", static_cast<double>(value));
	return std::strcmp(text, "-0.0000") == 0 ? std::string("0.0000") : std::string(text);
}
} // namespace helicoptertrace

void traceVehicleHelicopter(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle)
{
	using helicoptertrace::fine;
	const auto* heli = dynamic_cast<const Helicopter*>(&vehicle);
	if (heli == nullptr)
		return;
	trace.report(subject, "rotor", std::to_string(heli->rotorState));
	trace.report(subject, "rotorRate", fine(heli->rotorRate));
	trace.report(subject, "alt", WorldTrace::coordinate(heli->getAltitude()));
	trace.report(subject, "vz", WorldTrace::coordinate(heli->wheels != nullptr ? heli->wheels[0].verticalSpeed : 0.0f));
	trace.report(subject, "tilt", fine(heli->tilt));
	trace.report(subject, "pitch", fine(heli->rotationDegrees.Y));
	trace.report(subject, "roll", fine(heli->rotationDegrees.Z));
}
