/*
 * Writes six damage fields of one vehicle under the subject the caller passes, giving each a value
 * even when there is no morphing mesh or fire node.
 */
#include "Game/Dev/VehicleDamageTrace.h"

#include "Game/Dev/WorldTrace.h"
#include "Game/Vehicles/Vehicle.h"
#include "Utils/CDamageMorphingMesh.h"
#include "lumora/scene/ISceneNode.h"

void traceVehicleDamage(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle)
{
	const CDamageMorphingMesh* morph = vehicle.damageMorph;
	trace.report(subject, "morph1", WorldTrace::coordinate(morph != nullptr ? morph->getDamageMorphWeight1() : 0.0f));
	trace.report(subject, "morph2", WorldTrace::coordinate(morph != nullptr ? morph->getDamageMorphWeight2() : 0.0f));
	trace.report(subject, "burning", vehicle.burning != 0 ? "1" : "0");
	trace.report(subject, "exploded", vehicle.exploded != 0 ? "1" : "0");
	trace.report(subject, "wrecked", vehicle.wrecked != 0 ? "1" : "0");
	// The null test guards the call after it; a fire node that exists but is hidden reads 0, just
	// as none does.
	trace.report(subject, "fire", vehicle.fireNode != nullptr && vehicle.fireNode->isVisible() ? "1" : "0");
}
