#ifndef GAME_HUD_ELEMENTS_ANIMATEDBUTTON_H
#define GAME_HUD_ELEMENTS_ANIMATEDBUTTON_H

#include "Game/HUD/Elements/TouchButton.h"

//! A button drawn by an animation of the sheet; its rectangle is that of the animation's first
//! frame.
class AnimatedButton : public TouchButton
{
public:
	AnimatedButton(ASprite* sheet, int animation, int id, bool autoFade);

	void update(double frameMs) override;
	void setAnim(int animation) { currentAnimation = animation; }
	int getAnim() const { return currentAnimation; }

protected:
	int currentAnimation = 0;
};

#endif
