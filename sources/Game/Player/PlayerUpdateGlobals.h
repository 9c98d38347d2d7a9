#ifndef GAME_PLAYER_PLAYERUPDATEGLOBALS_H
#define GAME_PLAYER_PLAYERUPDATEGLOBALS_H

#include <cstdint>

//! ms a HUD message stays; the player's update clears text slot 19 once it runs out.
extern std::int32_t messageCountdown;
//! The player's update refilters every shape of its body each frame; off, only after a filter
//! change (the benchmark compares the two).
extern bool gPlayerRefilterEveryFrame;

#endif
