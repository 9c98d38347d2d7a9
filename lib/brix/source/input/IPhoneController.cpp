/*
 * Points the base device at the controller's own buttons, cursors and pads, and keeps two
 * acceleration samples, current and previous.
 */
#include "brix/IPhoneController.h"

namespace brix
{

IPhoneController::IPhoneController()
{
	mButtonCount = kButtonCount;
	mButtons = mOwnButtons;
	mCursorCount = kCursorCount;
	mCursors = mOwnCursors;
	mTouchPadCount = kPadCount;
	mTouchPads = mPads;
}

void IPhoneController::ShiftAcceleration(const Acceleration& latest)
{
	mPrevious = mCurrent;
	mCurrent = latest;
}

} // namespace brix
