#ifndef GAME_DEV_VEHICLELIGHTSTRACE_H
#define GAME_DEV_VEHICLELIGHTSTRACE_H

#include <string>

class Vehicle;
class WorldTrace;

//! The vehicle's lamps as drawn: `head`, `brake` and `reverse`, each 1 while a lamp of its pair
//! is shown; and its skid marks: `skids`, the wheels whose trail is drawn, and `strips`, the most
//! strips one of those trails draws.
void traceVehicleLights(WorldTrace& trace, const std::string& subject, const Vehicle& vehicle);

#endif
