#ifndef GAME_DEV_SPAWNERTRACE_H
#define GAME_DEV_SPAWNERTRACE_H

class WorldTrace;

//! Adds the spawner to the trace: subject "spawner" with `live` (the ambient objects as the spawn cap
//! counts them: kinds 17, 3, 16 and 8 less the seated drivers), `police` (the police units out of
//! the pool), `pool` (the objects in it), `cx`, `cy` (the centre pedestrians are despawned
//! round), `vx`, `vy` (the one vehicles are despawned round), `spawned` (the groups' spawns so
//! far) and `sk`, `sx`, `sy`, `sfx`, `sfy` (the last one's kind, place and unit facing); and for every object
//! `pooled` (1 for an object of the pool, flag 0x100).
void addSpawnerTrace(WorldTrace& trace);

#endif
