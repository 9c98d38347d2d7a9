#ifndef BRIX_INPUTMANAGER_H
#define BRIX_INPUTMANAGER_H

#include <memory>

#include "brix/IPhoneController.h"
#include "brix/Keyboard.h"
#include "brix/Mouse.h"

namespace brix
{

typedef int GamepadType;

//! The application's input: the keyboard, the mouse and the phone controller, updated once per
//! frame from the touch ring and the accelerometer. Each new touch starts the next free pad (at
//! most 8 fingers); moves and ends go to the active pad following that touch; an ended pad leaves
//! the active part of the pad table, which keeps the active pads in the order their touches began.
class InputManager
{
public:
	class Impl;
	static constexpr unsigned kMaxReceivers = 16;

	//! Builds the devices and turns the accelerometer on at 0.1 s.
	InputManager();
	~InputManager();

	InputManager(const InputManager&) = delete;
	InputManager& operator=(const InputManager&) = delete;

	//! The index is ignored: there is one of each.
	Keyboard* GetKeyboard(unsigned idx = 0);
	Mouse* GetMouse(unsigned idx = 0);
	IPhoneController* GetGamepad(unsigned idx = 0);

	//! Installs (on) or clears (off) the accelerometer delegate; the flag becomes on either way.
	void EnableAccelerometer(bool on, float intervalSeconds);
	bool IsAccelerometerEnabled() const;
	//! Does nothing on this platform.
	void EmulateGamepadWin32(GamepadType type) {}

	//! Once per frame: shifts the accelerometer reading, then moves every waiting touch record onto
	//! the pads.
	void UpdateFrame();

	//! Active pads (0 to 8) and the pad table in activity order (entries 0 to 7).
	unsigned GetActivePadCount() const;
	TouchPad* GetPadInActivityOrder(unsigned entry);

	//! The latest raw accelerometer reading (what the delegate stored).
	void SetLatestAcceleration(float x, float y, float z);

private:
	unsigned mReceiverCount = 0;
	void* mReceivers[kMaxReceivers] = {};
	std::unique_ptr<Impl> mImpl;
};

} // namespace brix

#endif
