#ifndef GAME_CONTROLHANDLERS_TARGETINGINPUTMODE_H
#define GAME_CONTROLHANDLERS_TARGETINGINPUTMODE_H

#include "Game/ControlHandlers/InputMode.h"

//! The aiming developer's mode (debug keys only): the keypad tunes the two aim blend values,
//! letters, digits and arrows spawn test objects and turn the model, T toggles the debug view.
class TargetingInputMode : public InputMode
{
public:
	static constexpr float kBlendStep = 0.01f;

	TargetingInputMode() : InputMode("Targeting") {}

	void handleKey(int key, bool pressed) override;

	float getFirstBlend() const { return firstBlend; }
	float getSecondBlend() const { return secondBlend; }
	bool isDebugDrawOn() const { return debugDraw; }

private:
	void changeBlend(float& value, float step, Character& character);

	float firstBlend = 0.0f;
	float secondBlend = 0.0f;
	bool debugDraw = false;
};

#endif
