/*
 * Polls for a touch that began inside the frame's rectangle and keeps its sideways direction for
 * getSwipeDirection to read.
 */
#include "Game/HUD/Elements/SwipeArea.h"

#include "Data/ASprite/ASprite.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"

SwipeArea::SwipeArea(ASprite* sheetIn, int frameIn) : HudElement(sheetIn, frameIn, false)
{
	placeOf(sheet, frameIn, false, rect);
	x = rect.left;
	y = rect.top;
}

void SwipeArea::update(double)
{
	MultiTouchHandler* handler = touches();
	if (handler == nullptr || !isVisible())
		return;
	const int touch = handler->FindTouchStartedInRect(getScaledRect());
	if (touch >= 0)
		press(touch);
}

void SwipeArea::press(int touch)
{
	if (!isVisible())
		return;
	MultiTouchHandler* handler = touches();
	const int swipe = handler != nullptr && touch >= 0 ? handler->GetSwipeDirection(touch) : ES_NONE;
	// Other directions count as none and leave the touch alone, so a later update can still find
	// it sideways. Without a new press the last direction stays readable.
	direction = swipe == ES_LEFT || swipe == ES_RIGHT ? swipe : ES_NONE;
	if (direction != ES_NONE)
		handler->ResetTouch(touch);
}

void SwipeArea::draw()
{
	if (isVisible() && sheet != nullptr)
		sheet->paintFrame(frame, 0, 0, 0);
}
