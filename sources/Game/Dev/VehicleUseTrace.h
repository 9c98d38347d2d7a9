#ifndef GAME_DEV_VEHICLEUSETRACE_H
#define GAME_DEV_VEHICLEUSETRACE_H

#include <string>

class Player;
class Vehicle;
class WorldTrace;

//! The vehicle's `driver` (its trace name, "none" when empty) and `doors` (bit 1 the driver's
//! door is open, bit 2 the passenger's).
void traceVehicleUse(WorldTrace& trace, const std::string& subject, Vehicle& vehicle);
//! The player's `vehicle` (trace name or "none"), `seat` (0 none, 1 driver side, 2 passenger side)
//! and `ai` (its AI flags in hex).
void tracePlayerVehicleUse(WorldTrace& trace, const Player& player);

#endif
