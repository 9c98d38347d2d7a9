#ifndef BRIX_IPHONECONTROLLER_H
#define BRIX_IPHONECONTROLLER_H

#include "brix/InputDevice.h"

namespace brix
{

//! The phone as a gamepad: 8 touch pads (one per finger), 4 buttons and 4 cursors that nothing
//! feeds, and the accelerometer's previous and current readings.
class IPhoneController : public InputDevice
{
public:
	static constexpr unsigned kPadCount = 8;
	static constexpr unsigned kButtonCount = 4;
	static constexpr unsigned kCursorCount = 4;
	static const InputDeviceType sType;

	struct Acceleration
	{
		float x;
		float y;
		float z;
	};

	IPhoneController();
	const InputDeviceType& GetType() const override { return sType; }

	const Acceleration& GetPreviousAcceleration() const { return mPrevious; }
	const Acceleration& GetAcceleration() const { return mCurrent; }
	//! The current reading becomes the previous one and the new one current.
	void ShiftAcceleration(const Acceleration& latest);

	//! A pad by its fixed index 0 to 7 (not the activity order).
	TouchPad* GetPad(unsigned idx) { return idx < kPadCount ? &mPads[idx] : nullptr; }

private:
	Button mOwnButtons[kButtonCount] = {};
	Cursor mOwnCursors[kCursorCount] = {};
	TouchPad mPads[kPadCount];
	Acceleration mPrevious = {};
	Acceleration mCurrent = {};
};

} // namespace brix

#endif
