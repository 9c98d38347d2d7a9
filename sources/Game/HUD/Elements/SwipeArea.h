#ifndef GAME_HUD_ELEMENTS_SWIPEAREA_H
#define GAME_HUD_ELEMENTS_SWIPEAREA_H

#include "Game/HUD/Elements/HudElement.h"

//! A HUD area that reports the sideways swipe of a touch that started on it: once the touch has
//! moved far enough its direction is kept and the touch is spent, so one swipe counts once.
//! Drawn without the idle fade; its rectangle is its frame's first module.
class SwipeArea : public HudElement
{
public:
	enum E_SWIPE
	{
		ES_NONE = 0,
		ES_LEFT = 1,
		ES_RIGHT = 2
	};

	SwipeArea(ASprite* sheet, int frame);

	//! While visible, a touch that started inside presses; nothing releases.
	void update(double frameMs) override;
	//! Keeps the touch's swipe direction, spending the touch once it has one.
	void press(int touch) override;
	void release() override {}
	void draw() override;
	int getSwipeDirection() const { return direction; }

protected:
	int direction = ES_NONE;
};

#endif
