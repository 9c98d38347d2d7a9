#ifndef BRIX_INPUTDEVICE_H
#define BRIX_INPUTDEVICE_H

#include <cstdint>

#include "brix/InputDeviceType.h"
#include "brix/TouchPad.h"

namespace brix
{

//! Base of every input device: arrays of buttons, sticks, cursors and touch pads. The first three
//! start as one shared dummy element each; a device class points them at its own. Nothing feeds
//! buttons, sticks or cursors on this platform, so they keep their zero state.
class InputDevice
{
public:
	struct Button
	{
		int16_t state;
		int16_t changed;
	};
	struct Stick
	{
		int16_t x;
		int16_t y;
	};
	struct Cursor
	{
		int16_t x;
		int16_t y;
		int16_t state;
		int16_t reserved;
	};

	static const InputDeviceType sType;

	InputDevice();
	virtual const InputDeviceType& GetType() const { return sType; }
	virtual int Query() const { return 0; }
	virtual ~InputDevice() = default;

	InputDevice(const InputDevice&) = delete;
	InputDevice& operator=(const InputDevice&) = delete;

	unsigned GetButtonCount() const { return mButtonCount; }
	unsigned GetStickCount() const { return mStickCount; }
	unsigned GetCursorCount() const { return mCursorCount; }
	unsigned GetTouchPadCount() const { return mTouchPadCount; }

	//! Element access. An index at or past the count prints the element check once per process
	//! and answers a spare zeroed element, so a bad index never reads past the array.
	const Button& GetButton(unsigned idx) const;
	const Stick& GetStick(unsigned idx) const;
	const Cursor& GetCursor(unsigned idx) const;
	TouchPad& GetTouchPad(unsigned idx);

protected:
	unsigned mButtonCount;
	Button* mButtons;
	unsigned mStickCount;
	Stick* mSticks;
	unsigned mCursorCount;
	Cursor* mCursors;
	unsigned mTouchPadCount;
	TouchPad* mTouchPads;
	int mReserved;
};

} // namespace brix

#endif
