#ifndef GAME_HUD_ELEMENTS_HUDSLIDER_H
#define GAME_HUD_ELEMENTS_HUDSLIDER_H

#include "Game/HUD/Elements/HudElement.h"

//! A knob on a straight track. Horizontal sliders read the finger relative to where it landed,
//! vertical ones its place against the knob's rest centre; the travel to either end gives
//! magnitude 1.
class HudSlider : public HudElement
{
public:
	HudSlider(ASprite* sheet, int trackFrame, int knobFrame, int orientation);

	void press(int touch) override;
	void release() override;
	void reset() override;
	void update(double frameMs) override;
	//! The base frame at (0, 0), then the knob frame at the knob's offset.
	void draw() override;

	bool isVertical() const { return orientation != 0; }
	float getMagnitude() const { return magnitude; }
	int getLowTravel() const { return lowTravel; }
	int getHighTravel() const { return highTravel; }

private:
	int lowTravel = 0;  // toward the left or up end
	int highTravel = 0; // toward the right or down end
	int orientation = 0;
	float magnitude = 0.0f;
	float knobX = 0.0f;
	float knobY = 0.0f;
	float restX = 0.0f;
	float restY = 0.0f;
	unsigned char up = 0;
	unsigned char right = 0;
	//! 1 for horizontal sliders (the finger read relative to where it landed).
	[[maybe_unused]] unsigned char relative = 0;
	int knobFrame = 0;
};

#endif
