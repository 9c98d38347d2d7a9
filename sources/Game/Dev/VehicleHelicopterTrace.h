#ifndef GAME_DEV_VEHICLEHELICOPTERTRACE_H
#define GAME_DEV_VEHICLEHELICOPTERTRACE_H

#include <string>

class Vehicle;
class WorldTrace;

//! A helicopter's flight in the trace (nothing for the other kinds): `rotor` (its state, 0 stopped
//! to 3 spinning down), `rotorRate` (radians per ms), `alt` (the mean landing-point height), `vz`
//! (landing point 0's vertical speed), `tilt` (the stick after its scaling), `pitch` and `roll`
//! (the body's lean, radians).
void traceHelicopter(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle);

#endif
