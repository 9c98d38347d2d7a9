#ifndef CORE_SPRITETRANSFORM_H
#define CORE_SPRITETRANSFORM_H

#include "lumora/core/CMatrix4.h"

//! The sprite renderer's shared transform (column-major), written by the start-up: identity moved
//! by (-0.375, -0.375, 0) so sprites land on pixel centres, identity flag false.
extern lumora::core::CMatrix4<float> gSpriteTransform;

//! Writes the start-up value into gSpriteTransform.
void WriteSpriteTransform();

//! A turn by `angle` radians (clockwise on screen) about the screen point (cx, cy); writing its
//! elements clears the identity flag.
lumora::core::CMatrix4<float> spriteTurnAbout(float angle, float cx, float cy);

#endif
