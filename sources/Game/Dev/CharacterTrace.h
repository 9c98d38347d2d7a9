#ifndef GAME_DEV_CHARACTERTRACE_H
#define GAME_DEV_CHARACTERTRACE_H

class WorldTrace;

//! Adds the characters of the object lists to the trace: `heading` (degrees, 0 to 360, 0 facing
//! south), `anim` (the base layer's request id), `speed`, `dest` ("X Y" of the destination, or
//! "none"), `arrived` (0 or 1), `behaviour` (the innermost behaviour of the machine's first layer, or
//! "none"), `health`, `provoked` (0 or 1) and `target` (its trace name, or "none"), beside the fields
//! every object has.
void addCharacterTrace(WorldTrace& trace);

#endif
