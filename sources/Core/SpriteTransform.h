#ifndef CORE_SPRITETRANSFORM_H
#define CORE_SPRITETRANSFORM_H

#include "lumora/core/CMatrix4.h"

//! The sprite renderer's shared transform (column-major), written by the start-up: identity moved
//! by (-0.375, -0.375, 0) so sprites land on pixel centres, identity flag false.
extern lumora::core::CMatrix4<float> gSpriteTransform;

//! Writes the start-up value into gSpriteTransform; the turned HUD draws write it again after they
//! paint. An identity there would leave the 2D projection's 3/8-pixel shift uncovered, and every
//! later sprite would sample its sheet between texels (thin strokes with dark fringes).
void WriteSpriteTransform();

//! A turn by `angle` radians (clockwise on screen) about the screen point (cx, cy); writing its
//! elements clears the identity flag.
lumora::core::CMatrix4<float> spriteTurnAbout(float angle, float cx, float cy);

#endif
