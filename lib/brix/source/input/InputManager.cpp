/*
 * Hands out the one keyboard, mouse and controller held by Impl, whatever index is asked for, and
 * moves new input into them once a frame through UpdateFrame.
 */
#include "brix/InputManager.h"

#include "iphone/InputManagerImpl.h"

namespace brix
{

InputManager::InputManager() : mImpl(std::make_unique<Impl>(this)) {}

InputManager::~InputManager() = default;

Keyboard* InputManager::GetKeyboard(unsigned)
{
	return &mImpl->keyboard;
}

Mouse* InputManager::GetMouse(unsigned)
{
	return &mImpl->mouse;
}

IPhoneController* InputManager::GetGamepad(unsigned)
{
	return &mImpl->controller;
}

void InputManager::EnableAccelerometer(bool on, float intervalSeconds)
{
	mImpl->EnableAccelerometer(on, intervalSeconds);
}

bool InputManager::IsAccelerometerEnabled() const
{
	return mImpl->accelerometerEnabled;
}

// Samples that arrive between two frames overwrite each other, so only the newest reaches the
// controller.
void InputManager::UpdateFrame()
{
	if (mImpl->accelerometerEnabled)
		mImpl->controller.ShiftAcceleration(mImpl->latest);
	mImpl->DrainTouchRing();
}

unsigned InputManager::GetActivePadCount() const
{
	return mImpl->activeCount;
}

TouchPad* InputManager::GetPadInActivityOrder(unsigned entry)
{
	// The limit is the number of pads, not the active count, so entries past the active ones are
	// answered too.
	return entry < IPhoneController::kPadCount ? mImpl->pads[entry] : nullptr;
}

void InputManager::SetLatestAcceleration(float x, float y, float z)
{
	mImpl->latest = {x, y, z};
}

} // namespace brix
