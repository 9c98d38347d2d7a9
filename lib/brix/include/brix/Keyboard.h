#ifndef BRIX_KEYBOARD_H
#define BRIX_KEYBOARD_H

#include "brix/InputDevice.h"

namespace brix
{

//! 96 keys; on this platform only the host's debug input ever sets them.
class Keyboard : public InputDevice
{
public:
	static constexpr unsigned kKeyCount = 96;
	static const InputDeviceType sType;

	Keyboard();
	const InputDeviceType& GetType() const override { return sType; }

	//! Sets one key's state (debug input only); out-of-range keys are ignored.
	void SetKey(unsigned key, bool down);

private:
	Button mKeys[kKeyCount] = {};
};

} // namespace brix

#endif
