#include "Game/Dev/VehicleSoundTrace.h"

#include "Game/Dev/WorldTrace.h"
#include "Game/Vehicles/Vehicle.h"
#include "IO/Audio/CarSounds.h"

void traceVehicleSound(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle)
{
	// What the model was handed, not the vehicle's own fields: the hold and the start show there.
	const CarSoundsInput none;
	const CarSoundsInput& sent = vehicle.carSounds != nullptr ? vehicle.carSounds->getLastInput() : none;
	trace.report(subject, "rpm", std::to_string(sent.rpm));
	trace.report(subject, "load", std::to_string(sent.throttle));
	trace.report(subject, "sgear", std::to_string(sent.gear));
}
