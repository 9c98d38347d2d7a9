#ifndef GAME_DEV_RENTALTRACE_H
#define GAME_DEV_RENTALTRACE_H

class WorldTrace;

//! Adds the player's own vehicle to the trace: subject "rental" with `car` (its trace subject, "-"
//! for none) and `x`, `y` (where it stands).
void addRentalTrace(WorldTrace& trace);

#endif
