#include "Game/Dev/VehicleLightsTrace.h"

#include "Game/Dev/WorldTrace.h"
#include "Game/Vehicles/Vehicle.h"
#include "lumora/scene/ISceneNode.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace vehiclelightstrace
{
const char* lampsShown(const EffectPair& pair)
{
	for (const lumora::scene::ISceneNode* lamp : pair.instances)
		if (lamp != nullptr && lamp->isVisible())
			return "1";
	return "0";
}
} // namespace vehiclelightstrace

void traceVehicleLights(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle)
{
	using vehiclelightstrace::lampsShown;
	trace.report(subject, "head", lampsShown(vehicle.headlights));
	trace.report(subject, "brake", lampsShown(vehicle.brakeLights));
	trace.report(subject, "reverse", lampsShown(vehicle.reverseLights));
}
