/*
 * Reports a vehicle's second steering input and auxiliary input, and whether the HUD's enter
 * button is visible, as trace fields for callers that supply the trace.
 */
#include "Game/Dev/DrivingTrace.h"

#include "Game/Dev/WorldTrace.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/TouchButton.h"
#include "Game/Vehicles/Vehicle.h"

void DrivingTrace::traceVehicleInputs(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle)
{
	trace.report(subject, "steer2", WorldTrace::coordinate(vehicle.steerInput2));
	trace.report(subject, "aux", WorldTrace::coordinate(vehicle.auxInputValue));
}

void DrivingTrace::traceEnterButton(WorldTrace& trace, const CHudManager& hud)
{
	const TouchButton* button = hud.getEnterVehicleButton();
	// A missing button reads 0, just like a hidden one.
	trace.report("hud", "enter", button != nullptr && button->isVisible() ? "1" : "0");
}
