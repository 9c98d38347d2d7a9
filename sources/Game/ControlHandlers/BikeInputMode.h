#ifndef GAME_CONTROLHANDLERS_BIKEINPUTMODE_H
#define GAME_CONTROLHANDLERS_BIKEINPUTMODE_H

#include "Game/ControlHandlers/InputMode.h"

//! The motorbike developer's mode (debug keys only): the keypad tunes the rider's throttle,
//! digits spawn test bikes.
class BikeInputMode : public InputMode
{
public:
	static constexpr float kThrottleStep = 0.05f;

	BikeInputMode() : InputMode("Bike") {}

	void handleKey(int key, bool pressed) override;
	float getThrottle() const { return throttle; }

private:
	float throttle = 0.0f;
	//! Set at construction; nothing reads it.
	[[maybe_unused]] int unused = -1;
};

#endif
