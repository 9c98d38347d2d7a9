/*
 * Keeps the state of each key and whether its last update changed it.
 */
#include "brix/Keyboard.h"

namespace brix
{

Keyboard::Keyboard()
{
	mButtonCount = kKeyCount;
	mButtons = mKeys;
}

void Keyboard::SetKey(unsigned key, bool down)
{
	if (key >= kKeyCount)
		return;
	const int16_t state = down ? 1 : 0;
	// Compared before state is overwritten.
	mKeys[key].changed = int16_t(mKeys[key].state != state);
	mKeys[key].state = state;
}

} // namespace brix
