#ifndef GAME_HUD_ELEMENTS_SCREENTINT_H
#define GAME_HUD_ELEMENTS_SCREENTINT_H

#include <cstdint>

#include "Game/HUD/Elements/HudElement.h"

//! The gradient multiplied over the lower part of the view, drawn before every other HUD element.
//! The stand-in draws nothing: it keeps its three ARGB colours, its intensity and how often each
//! was set.
class ScreenTint : public HudElement
{
public:
	ScreenTint();

	int getDrawLayer() const override { return 0; }

	void setColours(std::uint32_t topColour, std::uint32_t middleColour, std::uint32_t bottomColour);
	void setIntensityBits(std::uint32_t bits);
	std::uint32_t getTop() const { return top; }
	std::uint32_t getMiddle() const { return middle; }
	std::uint32_t getBottom() const { return bottom; }
	std::uint32_t getIntensityBits() const { return intensityBits; }
	int getColourCount() const { return colourCount; }
	int getIntensityCount() const { return intensityCount; }

private:
	std::uint32_t intensityBits = 0x3F800000u; // 1.0f
	std::uint32_t top = 0;
	std::uint32_t middle = 0;
	std::uint32_t bottom = 0;
	int colourCount = 0;
	int intensityCount = 0;
};

#endif
