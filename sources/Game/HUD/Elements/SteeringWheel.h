#ifndef GAME_HUD_ELEMENTS_STEERINGWHEEL_H
#define GAME_HUD_ELEMENTS_STEERINGWHEEL_H

#include "Game/HUD/Elements/HudElement.h"

//! A wheel turned by dragging sideways: the horizontal travel in render-target pixels over 70 (at
//! most 1) and its side, posted every frame while dragged.
class SteeringWheel : public HudElement
{
public:
	SteeringWheel(ASprite* sheet, int frame);

	void press(int touch) override;
	void release() override;
	void update(double frameMs) override;
	//! Pressed, the frame turned by the magnitude in radians (right clockwise) about its module's
	//! centre; else the plain frame.
	void draw() override;

	bool isRight() const { return right != 0; }
	float getMagnitude() const { return magnitude; }

private:
	unsigned char right = 0;
	float magnitude = 0.0f;
	int dragRange = 70;
	//! The module's size, for the centre of the turn.
	float width = 0.0f;
	float height = 0.0f;
	static constexpr float kTouchMargin = 50.0f;
};

#endif
