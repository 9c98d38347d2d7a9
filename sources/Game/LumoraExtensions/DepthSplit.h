#ifndef GAME_LUMORAEXTENSIONS_DEPTHSPLIT_H
#define GAME_LUMORAEXTENSIONS_DEPTHSPLIT_H

//! Where the near layer's depth range ends and the far layer's begins; the scene manager sets it each frame.
extern float depthSplit;

#endif
