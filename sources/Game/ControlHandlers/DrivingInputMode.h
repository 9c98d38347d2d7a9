#ifndef GAME_CONTROLHANDLERS_DRIVINGINPUTMODE_H
#define GAME_CONTROLHANDLERS_DRIVINGINPUTMODE_H

#include "Game/ControlHandlers/InputMode.h"

class Vehicle;

//! The mode of a desktop driver, current while the vehicle controls are shown: W, A, S, D (or
//! the arrows) steer and work the throttle of the bound vehicle while held; the developer's keys
//! (debug keys only) restore it and tune its damage morphs, the rider's throttle and five tuning
//! integers. Without a bound vehicle every key is ignored.
class DrivingInputMode : public InputMode
{
public:
	static constexpr int kTuningCount = 5;
	static constexpr float kMorphStep = 0.05f;
	static constexpr float kThrottleStep = 0.1f;

	DrivingInputMode() : InputMode("Driving") {}

	//! Binds the control manager's current target when it is a vehicle.
	void enter() override;
	//! Unbinds the vehicle.
	void exit() override;
	void handleKey(int key, bool pressed) override;

	Vehicle* getVehicle() const { return vehicle; }
	//! Binds another vehicle (or none) while active, as enter would.
	void setVehicle(Vehicle* bound) { vehicle = bound; }
	int getTuningIndex() const { return tuningIndex; }
	int getTuningValue(int index) const { return index >= 0 && index < kTuningCount ? tuning[index] : 0; }

private:
	bool drive(int key, bool pressed);
	void tune(int key);

	Vehicle* vehicle = nullptr;
	int tuningIndex = -1;
	int tuning[kTuningCount] = {};
	float morphWeights[2] = {};
};

#endif
