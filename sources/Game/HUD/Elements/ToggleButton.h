#ifndef GAME_HUD_ELEMENTS_TOGGLEBUTTON_H
#define GAME_HUD_ELEMENTS_TOGGLEBUTTON_H

#include "Game/HUD/Elements/TouchButton.h"

//! A button that flips its on state once per touch, however long the touch is held (id 10, the
//! radio toggle).
class ToggleButton : public TouchButton
{
public:
	ToggleButton(ASprite* sheet, int frame, int alternateFrame);

	void press(int touch) override;
	void release() override;
	//! On: the base draw of its frame; off: the alternate frame at (0, 0) without preparation.
	void draw() override;
	bool isOn() const { return on != 0; }
	void setOn(bool value) { on = value ? 1 : 0; }

private:
	int alternateFrame = 0;
	unsigned char on = 1;
	unsigned char latch = 0;
};

#endif
