/*
 * Keeps the mouse buttons and one cursor in arrays the base device reads.
 */
#include "brix/Mouse.h"

namespace brix
{

Mouse::Mouse()
{
	mButtonCount = kButtonCount;
	mButtons = mOwnButtons;
	mCursorCount = 1;
	mCursors = &mOwnCursor;
}

void Mouse::SetButton(unsigned button, bool down)
{
	if (button >= kButtonCount)
		return;
	const int16_t state = down ? 1 : 0;
	// Must come before the new state is stored; repeating a state clears changed.
	mOwnButtons[button].changed = int16_t(mOwnButtons[button].state != state);
	mOwnButtons[button].state = state;
}

void Mouse::SetCursor(int16_t x, int16_t y)
{
	mOwnCursor.x = x;
	mOwnCursor.y = y;
}

} // namespace brix
