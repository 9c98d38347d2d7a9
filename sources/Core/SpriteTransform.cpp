#include "Core/SpriteTransform.h"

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
