#ifndef GAME_DEV_WEAPONTRACE_H
#define GAME_DEV_WEAPONTRACE_H

class WorldTrace;

//! The trace of weapons: for "player" the current weapon's `weapon` (its type), `rounds` (in its
//! clip), `ammo` (the counter of its ammunition type, "-" for none) and `lock` (the marker's target,
//! "-" for none); for each fired projectile in the object lists its subject with `type`, `x`, `y`,
//! `z` and `exploded`; a row "shot,TYPE,x0 y0 z0 x1 y1 z1 HIT" per pellet and "explosion,at,KIND x y
//! z" per explosion since the last update; for "camera" the `shake` ("x y z") of the last frame.
class WeaponTrace
{
public:
	static void traceWeapons(WorldTrace& trace);
	//! The source added; shots and explosions are kept from then on.
	static void addTo(WorldTrace& trace);
	//! The trace closed: nothing more is kept.
	static void forget();
};

#endif
