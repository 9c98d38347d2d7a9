#ifndef GAME_DEV_VEHICLEDAMAGETRACE_H
#define GAME_DEV_VEHICLEDAMAGETRACE_H

#include <string>

class Vehicle;
class WorldTrace;

//! A vehicle's damage in the trace: `morph1` and `morph2` (the body's dent weights, 0 without a
//! damage morph), `burning`, `exploded` and `wrecked` (0 or 1), and `fire` (1 while its fire shows).
void traceVehicleDamage(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle);

#endif
