#ifndef GAME_DEV_PICKUPTRACE_H
#define GAME_DEV_PICKUPTRACE_H

class WorldTrace;

//! Adds the pickups and paired triggers of the object lists to the trace: for collectibles `ready`
//! (1 while available), for paired triggers `armed` (1 or 0) and `inScene` (1 while the model hangs
//! in the scene), beside the fields every object has.
void addPickupTrace(WorldTrace& trace);

#endif
