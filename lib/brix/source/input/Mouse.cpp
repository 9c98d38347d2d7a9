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

} // namespace brix
