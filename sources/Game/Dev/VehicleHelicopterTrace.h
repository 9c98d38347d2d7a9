#ifndef GAME_DEV_VEHICLEHELICOPTERTRACE_H
#define GAME_DEV_VEHICLEHELICOPTERTRACE_H

#include <string>

class Vehicle;
class WorldTrace;

//! A helicopter's flight in the trace (nothing for the other kinds): `rotor` (its state 0 stopped,
//! 1 spinning up, 2 running, 3 spinning down), `rotorRate` (radians per ms), `alt` (the landing
//! points' mean height), `vz` (landing point 0's vertical speed), `tilt` (the stick's lean share,
//! 0 to 1), `pitch` and `roll` (the body's lean, radians); rates and angles with four decimals.
void traceVehicleHelicopter(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle);

#endif
