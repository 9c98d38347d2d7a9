#ifndef GAME_DEV_VEHICLEBOATTRACE_H
#define GAME_DEV_VEHICLEBOATTRACE_H

#include <string>

class Vehicle;
class WorldTrace;

//! A boat's own fields in the trace: `prop` (the propeller's speed, radians per ms, five
//! decimals) and `inwater` (0 or 1). Nothing for the other kinds.
void traceVehicleBoat(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle);

#endif
