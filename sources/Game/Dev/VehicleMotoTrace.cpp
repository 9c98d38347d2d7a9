/*
 * Writes a motorbike's lean, wheelie, stoppie, burnout, pivot and front contact point as trace
 * rows, and leaves no row for a vehicle whose dynamic type is not Moto.
 */
#include "Game/Dev/VehicleMotoTrace.h"

#include "Game/Dev/WorldTrace.h"
#include "Game/Vehicles/Moto.h"

void traceVehicleMoto(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle)
{
	const auto* moto = dynamic_cast<const Moto*>(&vehicle);
	if (moto == nullptr)
		return;
	trace.report(subject, "lean", WorldTrace::coordinate(moto->rotationDegrees.Z));
	trace.report(subject, "wheelie", WorldTrace::coordinate(moto->wheelieDistance));
	trace.report(subject, "stoppie", WorldTrace::coordinate(moto->stoppieDistance));
	// Folds every non-zero value to 1, so a change between two non-zero values adds no row.
	trace.report(subject, "burnout", moto->burnout != 0 ? "1" : "0");
	trace.report(subject, "pivot", moto->pivotJoint != nullptr ? "1" : "0");
	trace.report(subject, "fx", WorldTrace::coordinate(moto->wheels[0].contactPoint.X));
	trace.report(subject, "fy", WorldTrace::coordinate(moto->wheels[0].contactPoint.Y));
}
