#ifndef GAME_HUD_ELEMENTS_VIRTUALJOYSTICK_H
#define GAME_HUD_ELEMENTS_VIRTUALJOYSTICK_H

#include "Game/HUD/Elements/HudElement.h"

//! The thumb stick: the finger's displacement from where it landed, in design units, becomes a
//! direction and a magnitude (displacement over the radius, at most 1), posted every frame while
//! deflected: a stick event in mode 2, the horizontal axis in mode 0, the vertical in mode 1.
class VirtualJoystick : public HudElement
{
public:
	enum E_MODE
	{
		EM_HORIZONTAL = 0,
		EM_VERTICAL = 1,
		EM_BOTH = 2
	};

	//! The touch area is the 140-unit square centred on the base frame; R follows base and knob.
	VirtualJoystick(ASprite* sheet, int baseFrame, int knobFrame);

	void press(int touch) override;
	void release() override;
	void reset() override;
	void update(double frameMs) override;
	//! The base frame at (0, 0), then the knob frame at the knob's offset.
	void draw() override;

	void setMode(int value) { mode = value; }
	int getMode() const { return mode; }
	int getRadius() const { return radius; }
	float getAngle() const { return angle; }
	float getMagnitude() const { return magnitude; }
	float getKnobX() const { return knobX; }
	float getKnobY() const { return knobY; }

private:
	int radius = 0;
	float angle = 0.0f;
	unsigned char right = 0;
	unsigned char up = 0;
	float magnitude = 0.0f;
	float knobX = 0.0f;
	float knobY = 0.0f;
	float restX = 0.0f;
	float restY = 0.0f;
	int mode = EM_BOTH;
	int knobFrame = 0;
};

#endif
