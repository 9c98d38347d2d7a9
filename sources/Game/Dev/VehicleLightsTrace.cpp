#include "Game/Dev/VehicleLightsTrace.h"

#include "Game/Dev/WorldTrace.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Trail/Trail.h"
#include "lumora/scene/CMeshSceneNode.h"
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

//! The strips a trail draws: one, and one more after each gap (two break points) among its
//! living points.
int drawnStrips(const Trail& trail)
{
	int breaks = 0;
	for (int i = 0; i < trail.getVisibleCount(); ++i)
		breaks += Trail::isBreakPoint(*trail.getPoint(i)) ? 1 : 0;
	return trail.getNode() != nullptr && trail.getNode()->isVisible() ? 1 + breaks / 2 : 0;
}
} // namespace vehiclelightstrace

void traceVehicleLights(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle)
{
	using vehiclelightstrace::lampsShown;
	trace.report(subject, "head", lampsShown(vehicle.headlights));
	trace.report(subject, "brake", lampsShown(vehicle.brakeLights));
	trace.report(subject, "reverse", lampsShown(vehicle.reverseLights));
	int trails = 0, strips = 0;
	for (int i = 0; vehicle.wheels != nullptr && i < vehicle.wheelCount; ++i)
		if (const Trail* trail = vehicle.wheels[i].skidTrail)
		{
			const int drawn = vehiclelightstrace::drawnStrips(*trail);
			trails += drawn > 0 ? 1 : 0;
			strips = drawn > strips ? drawn : strips;
		}
	trace.report(subject, "skids", std::to_string(trails));
	trace.report(subject, "strips", std::to_string(strips));
}
