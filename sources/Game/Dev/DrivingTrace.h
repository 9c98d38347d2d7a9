#ifndef GAME_DEV_DRIVINGTRACE_H
#define GAME_DEV_DRIVINGTRACE_H

#include <string>

class CHudManager;
class Vehicle;
class WorldTrace;

//! The trace fields of the driving controls: for a vehicle `steer2` (the tilt steer) and `aux`
//! (the tilt throttle), both with two decimals; for the HUD `enter`, 1 while the enter-vehicle
//! button is on screen.
class DrivingTrace
{
public:
	static void traceVehicleInputs(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle);
	static void traceEnterButton(WorldTrace& trace, const CHudManager& hud);
};

#endif
