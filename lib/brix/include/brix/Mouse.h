#ifndef BRIX_MOUSE_H
#define BRIX_MOUSE_H

#include "brix/InputDevice.h"

namespace brix
{

//! Nine buttons and one cursor; nothing feeds them on this platform.
class Mouse : public InputDevice
{
public:
	static constexpr unsigned kButtonCount = 9;
	static const InputDeviceType sType;

	Mouse();
	const InputDeviceType& GetType() const override { return sType; }

private:
	Button mOwnButtons[kButtonCount] = {};
	Cursor mOwnCursor = {};
};

} // namespace brix

#endif
