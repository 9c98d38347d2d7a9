/*
 * Adds an on/off state to a touch button: the base class still posts the events, while a latch
 * spanning press to release limits the flip.
 */
#include "Game/HUD/Elements/ToggleButton.h"

#include "Data/ASprite/ASprite.h"

namespace togglebutton
{
constexpr int kToggleId = 10;
} // namespace togglebutton


ToggleButton::ToggleButton(ASprite* sheetIn, int frameIn, int alternate)
	: TouchButton(sheetIn, frameIn, togglebutton::kToggleId, false), alternateFrame(alternate)
{
}

void ToggleButton::press(int touch)
{
	if (!isVisible())
		return;
	TouchButton::press(touch);
	// press may run repeatedly during one touch; the first call flips and latches, and later ones
	// change nothing until release clears the latch.
	if (latch == 0)
		on = on != 0 ? 0 : 1;
	latch = 1;
}

void ToggleButton::release()
{
	TouchButton::release();
	latch = 0;
}

void ToggleButton::draw()
{
	if (!isVisible())
		return;
	if (on != 0)
		TouchButton::draw();
	else if (sheet != nullptr)
		sheet->paintFrame(alternateFrame, 0, 0, 0);
}
