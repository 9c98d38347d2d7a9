#ifndef GAME_DEV_VEHICLEMOTOTRACE_H
#define GAME_DEV_VEHICLEMOTOTRACE_H

#include <string>

class Vehicle;
class WorldTrace;

//! A motorbike's riding: `lean` (radians), `wheelie` and `stoppie` (distances under way),
//! `burnout` and `pivot` (1 while the burnout runs, and while its ground joint exists), and the
//! front wheel's contact point `fx`, `fy`. Nothing for the other kinds.
void traceVehicleMoto(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle);

#endif
