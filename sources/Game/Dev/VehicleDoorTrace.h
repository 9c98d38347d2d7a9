#ifndef GAME_DEV_VEHICLEDOORTRACE_H
#define GAME_DEV_VEHICLEDOORTRACE_H

#include <string>

class Vehicle;
class WorldTrace;

//! The state of one door as the trace names it: "closed", "opening", "open" or "closing".
const char* vehicleDoorStateName(const Vehicle& vehicle, bool left);

//! Reports `doorL` and `doorR` of the vehicle under the subject.
void traceVehicleDoors(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle);

#endif
