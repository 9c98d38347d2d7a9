#ifndef GAME_DEV_AIMTRACE_H
#define GAME_DEV_AIMTRACE_H

class WorldTrace;

//! Adds what aiming shows, each field from its first change away from rest: for characters
//! `aimedBy` (who aims at it, by trace name) and `voice` (the last sound-effect event it played);
//! for `player`, `aim` (the angle, degrees, of the riding aim's last blend), `p100` (behaviour
//! property 100, 0 or 1), `viewZ` (the height of his view node while the first-person camera is on,
//! `-` otherwise) and `scope` (what the scope's view line picks, by trace name).
void addAimTrace(WorldTrace& trace);

#endif
