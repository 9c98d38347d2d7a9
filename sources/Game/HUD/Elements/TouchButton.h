#ifndef GAME_HUD_ELEMENTS_TOUCHBUTTON_H
#define GAME_HUD_ELEMENTS_TOUCHBUTTON_H

#include "Game/HUD/Elements/HudElement.h"

//! A HUD button: posts a button event with its id on every press (pressed the first time, held
//! after) and on release (released when the finger was over it last frame, cancelled otherwise).
//! Its rectangle is its frame's first module.
class TouchButton : public HudElement
{
public:
	TouchButton(ASprite* sheet, int frame, int id, bool autoFade);

	void press(int touch) override;
	void release() override;
	//! Routes its own touch when it is on the update list.
	void update(double frameMs) override;
	//! Replaces the frame; the rectangle stays.
	void setFrame(int newFrame) { frame = newFrame; }
	int getId() const { return id; }

protected:
	//! The rectangle of the frame, or with animation set of the animation's first frame.
	TouchButton(ASprite* sheet, int frameOrAnimation, int id, bool autoFade, bool animation);
	void post(int kind, int buttonId) const;

	int id = 0;
};

#endif
