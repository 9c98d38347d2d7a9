#ifndef GAME_LUMORAEXTENSIONS_FARDISTANCE_H
#define GAME_LUMORAEXTENSIONS_FARDISTANCE_H

//! The far distance of the far layer: perfFarLowRes, growing with the height of what the player
//! controls up to 60000. The day/night cycle ends its fog with it.
float computeFarDistance();

#endif
