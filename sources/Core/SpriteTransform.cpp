/*
 * Holds the sprite transform and builds turn matrices for it.
 */
#include "Core/SpriteTransform.h"

#include <cmath>

lumora::core::CMatrix4<float> gSpriteTransform;

void WriteSpriteTransform()
{
	lumora::core::CMatrix4<float> m;
	m[12] = -0.375f;
	m[13] = -0.375f;
	m[14] = 0.0f;
	m.setIdentityFlag(false);
	gSpriteTransform = m;
}

lumora::core::CMatrix4<float> spriteTurnAbout(float angle, float cx, float cy)
{
	const float c = std::cos(angle), s = std::sin(angle);
	lumora::core::CMatrix4<float> turn;
	turn[0] = c;
	turn[1] = s;
	turn[4] = -s;
	turn[5] = c;
	// These two elements keep the centre fixed: for (cx, cy) the rotated part cancels and cx, cy
	// remain.
	turn[12] = cx - c * cx + s * cy;
	turn[13] = cy - s * cx - c * cy;
	return turn;
}
