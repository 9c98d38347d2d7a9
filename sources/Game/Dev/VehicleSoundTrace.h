#ifndef GAME_DEV_VEHICLESOUNDTRACE_H
#define GAME_DEV_VEHICLESOUNDTRACE_H

#include <string>

class Vehicle;
class WorldTrace;

//! The engine-sound fields of one vehicle: `rpm`, `load` (1 on-load) and `sgear`, the last input
//! handed to its engine-sound model (0 for a model that was never handed one).
void traceVehicleSound(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle);

#endif
