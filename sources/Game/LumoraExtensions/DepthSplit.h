#ifndef KESTRANE_GAME_LUMORAEXTENSIONS_DEPTHSPLIT_H
#define KESTRANE_GAME_LUMORAEXTENSIONS_DEPTHSPLIT_H

//! Where the near layer's depth range ends and the far layer's begins; set by the scene manager each frame.
extern float depthSplit;

#endif
