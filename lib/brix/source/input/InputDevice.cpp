/*
 * Gives bounds-checked access to the buttons, sticks, cursors and touch pads of a device. The
 * arrays belong to the derived class, which sets the pointers and counts in its constructor; until
 * then one shared dummy of each kind stands in, except for pads, of which there are none.
 */
#include "brix/InputDevice.h"

#include "brix/Console.h"

namespace brix
{
namespace
{

InputDevice::Button gDummyButton = {};
InputDevice::Stick gDummyStick = {};
InputDevice::Cursor gDummyCursor = {};

// Answered for an index past the count, so a caller's mistake reads zeros instead of other memory.
InputDevice::Button gSpareButton = {};
InputDevice::Stick gSpareStick = {};
InputDevice::Cursor gSpareCursor = {};
TouchPad gSparePad;

bool gElementCheckPrinted = false;

// Prints once per program run, so a bad index used every frame does not flood the console.
void ReportBadIndex()
{
	if (gElementCheckPrinted)
		return;
	gElementCheckPrinted = true;
	Console::Println("%s(%d): %s - %s", "brix/input/inputDevice", 258, "operator[]", "idx >= mNum");
}

} // namespace

InputDevice::InputDevice()
	: mButtonCount(1), mButtons(&gDummyButton), mStickCount(1), mSticks(&gDummyStick), mCursorCount(1),
	  mCursors(&gDummyCursor), mTouchPadCount(0), mTouchPads(nullptr), mReserved(0)
{
}

const InputDevice::Button& InputDevice::GetButton(unsigned idx) const
{
	if (idx >= mButtonCount)
	{
		ReportBadIndex();
		gSpareButton = {};
		return gSpareButton;
	}
	return mButtons[idx];
}

const InputDevice::Stick& InputDevice::GetStick(unsigned idx) const
{
	if (idx >= mStickCount)
	{
		ReportBadIndex();
		gSpareStick = {};
		return gSpareStick;
	}
	return mSticks[idx];
}

const InputDevice::Cursor& InputDevice::GetCursor(unsigned idx) const
{
	if (idx >= mCursorCount)
	{
		ReportBadIndex();
		gSpareCursor = {};
		return gSpareCursor;
	}
	return mCursors[idx];
}

TouchPad& InputDevice::GetTouchPad(unsigned idx)
{
	if (idx >= mTouchPadCount)
	{
		ReportBadIndex();
		// The caller gets a pad it can change, so the spare is reset before each use to hide what
		// an earlier caller left in it.
		gSparePad = TouchPad();
		return gSparePad;
	}
	return mTouchPads[idx];
}

} // namespace brix
