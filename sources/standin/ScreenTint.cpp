/*
 * Stores the three colours and the intensity bits as given and counts the calls of each setter, so
 * setting an equal value again still shows.
 */
#include "Game/HUD/Elements/ScreenTint.h"

ScreenTint::ScreenTint() : HudElement(nullptr, 0, true) {}

void ScreenTint::setColours(std::uint32_t topColour, std::uint32_t middleColour, std::uint32_t bottomColour)
{
	top = topColour;
	middle = middleColour;
	bottom = bottomColour;
	++colourCount;
}

void ScreenTint::setIntensityBits(std::uint32_t bits)
{
	intensityBits = bits;
	++intensityCount;
}
