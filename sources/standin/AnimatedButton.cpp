#include "Game/HUD/Elements/AnimatedButton.h"

#include "standin/HudPlaces.h"

AnimatedButton::AnimatedButton(ASprite* sheetIn, int animation, int idIn, bool autoFade)
	: TouchButton(sheetIn, animation, idIn, autoFade), currentAnimation(animation)
{
	// The frame id is an animation here: its place comes from the animation's first frame.
	hudplaces::placeOf(animation, true, rect);
	x = rect.left;
	y = rect.top;
}

void AnimatedButton::update(double frameMs)
{
	TouchButton::update(frameMs);
}
