/*
 * Drives the bound vehicle from the keyboard and, with debug keys on, tunes it. enter binds the
 * control manager's current target if it is a vehicle, and handleKey checks that binding before
 * each key, tries drive, and passes only the presses drive did not take to tune.
 */
#include "Game/ControlHandlers/DrivingInputMode.h"

#include <algorithm>

#include "Core/Application.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/ControlHandlers/InputKeys.h"
#include "Game/Characters/Character.h"
#include "Game/Vehicles/Vehicle.h"

namespace
{
CControlManager* controlManager()
{
	Application* app = Application::GetInstance();
	return app != nullptr ? app->GetControlManager() : nullptr;
}
} // namespace

void DrivingInputMode::enter()
{
	InputMode::enter();
	// No tuning integer is selected at first, but the integers and morph weights keep their values
	// from the last time.
	tuningIndex = -1;
	CControlManager* controls = controlManager();
	vehicle = controls != nullptr ? dynamic_cast<Vehicle*>(controls->getCurrentTarget()) : nullptr;
}

void DrivingInputMode::exit()
{
	InputMode::exit();
	vehicle = nullptr;
}

void DrivingInputMode::handleKey(int key, bool pressed)
{
	// The controls left the vehicle without hiding (a level unloaded): it may be gone.
	if (const CControlManager* controls = controlManager(); controls != nullptr && controls->getCurrentTarget() != vehicle)
		vehicle = nullptr;
	if (vehicle == nullptr || drive(key, pressed) || !debugKeys())
		return;
	if (pressed)
		tune(key);
}

// Each event overwrites the input: a press sets 1 or -1 and a release sets 0. Returning true for
// both keeps these keys away from tune.
bool DrivingInputMode::drive(int key, bool pressed)
{
	const float held = pressed ? 1.0f : 0.0f;
	switch (key)
	{
	case InputKeys::letter('A'):
	case InputKeys::kLeft: vehicle->steerInput = -held; return true;
	case InputKeys::letter('D'):
	case InputKeys::kRight: vehicle->steerInput = held; return true;
	case InputKeys::letter('W'):
	case InputKeys::kUp: vehicle->setThrottleInput(held); return true;
	case InputKeys::letter('S'):
	case InputKeys::kDown: vehicle->setThrottleInput(-held); return true;
	default: return false;
	}
}

void DrivingInputMode::tune(int key)
{
	Character* rider = playerCharacter();
	switch (key)
	{
	case InputKeys::digit(1): vehicle->restore(false); return;
	case InputKeys::digit(2):
	case InputKeys::digit(3):
		// The sum is kept in this mode and not read back from the vehicle. It starts at 0 and
		// stops at the ends, so 0.98 plus a step gives 1.
		morphWeights[0] = std::clamp(morphWeights[0] + (key == InputKeys::digit(3) ? kMorphStep : -kMorphStep), 0.0f, 1.0f);
		vehicle->setDamageMorphWeight1(morphWeights[0]);
		return;
	case InputKeys::digit(4):
	case InputKeys::digit(5):
		morphWeights[1] = std::clamp(morphWeights[1] + (key == InputKeys::digit(5) ? kMorphStep : -kMorphStep), 0.0f, 1.0f);
		vehicle->setDamageMorphWeight2(morphWeights[1]);
		return;
	case InputKeys::pad(2):
	case InputKeys::pad(8):
		if (rider != nullptr)
			rider->pendingThrottle = std::clamp(rider->pendingThrottle + (key == InputKeys::pad(8) ? kThrottleStep : -kThrottleStep), -1.0f, 1.0f);
		return;
	case InputKeys::pad(5):
		if (rider != nullptr)
			rider->pendingThrottle = 0.0f;
		return;
	// Both keys wrap around the five integers. From -1, multiply selects 0 and divide selects 4;
	// from 4, multiply goes back to 0.
	case InputKeys::kPadMultiply: tuningIndex = (std::max(tuningIndex, -1) + 1) % kTuningCount; return;
	case InputKeys::kPadDivide: tuningIndex = (std::max(tuningIndex, 0) + kTuningCount - 1) % kTuningCount; return;
	case InputKeys::kPadAdd:
	case InputKeys::kPadSubtract:
		// Until an integer is selected the index is -1, which would lie outside the array.
		if (tuningIndex >= 0)
			tuning[tuningIndex] += key == InputKeys::kPadAdd ? 1 : -1;
		return;
	default:
		return;
	}
}
