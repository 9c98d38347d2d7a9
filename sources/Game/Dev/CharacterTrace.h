#ifndef GAME_DEV_CHARACTERTRACE_H
#define GAME_DEV_CHARACTERTRACE_H

class WorldTrace;

//! Adds the characters of the object lists to the trace: `heading` (degrees, 0 to 360, 0 facing
//! south), `anim` (the base layer's request id), `speed`, `dest` ("X Y" of the destination, or
//! "none") and `arrived` (0 or 1), beside the fields every object has.
void addCharacterTrace(WorldTrace& trace);

#endif
