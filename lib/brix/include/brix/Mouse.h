#ifndef BRIX_MOUSE_H
#define BRIX_MOUSE_H

#include "brix/InputDevice.h"

namespace brix
{

//! Nine buttons and one cursor, in the view's pixels; on this platform a window's mouse feeds them
//! (button 0 the left button, 3 and 4 the wheel's steps).
class Mouse : public InputDevice
{
public:
	static constexpr unsigned kButtonCount = 9;
	static const InputDeviceType sType;

	Mouse();
	const InputDeviceType& GetType() const override { return sType; }

	//! Out-of-range buttons are ignored.
	void SetButton(unsigned button, bool down);
	void SetCursor(int16_t x, int16_t y);

private:
	Button mOwnButtons[kButtonCount] = {};
	Cursor mOwnCursor = {};
};

} // namespace brix

#endif
