#include "Game/Dev/VehicleHelicopterTrace.h"

#include <cmath>
#include <cstdio>

#include "Game/Dev/WorldTrace.h"
#include "Game/Vehicles/Helicopter.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace helicoptertrace
{
//! Finer than a coordinate: the rotor's rate and the lean are small numbers.
std::string fine(float value, int decimals)
{
	if (!std::isfinite(value))
		return "nan";
	char text[32];
	std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
	// Never "-0.000".
	const std::string shown = text;
	return shown.find_first_not_of("-0.") == std::string::npos ? shown.substr(shown[0] == '-' ? 1 : 0) : shown;
}
} // namespace helicoptertrace

void traceHelicopter(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle)
{
	using helicoptertrace::fine;
	const auto* heli = dynamic_cast<const Helicopter*>(&vehicle);
	if (heli == nullptr)
		return;
	trace.report(subject, "rotor", std::to_string(heli->rotorState));
	trace.report(subject, "rotorRate", fine(heli->rotorRate, 5));
	trace.report(subject, "alt", WorldTrace::coordinate(heli->getAltitude()));
	trace.report(subject, "vz", WorldTrace::coordinate(heli->wheels != nullptr ? heli->wheels[0].verticalSpeed : 0.0f));
	trace.report(subject, "tilt", fine(heli->tilt, 3));
	trace.report(subject, "pitch", fine(heli->rotationDegrees.Y, 4));
	trace.report(subject, "roll", fine(heli->rotationDegrees.Z, 4));
}
