/*
 * Draws a touch button from a running sprite animation: the base button updates first, then the
 * player advances by whole milliseconds, the fraction cut off.
 */
#include "Game/HUD/Elements/AnimatedButton.h"

#include "Data/ASprite/ASprite.h"


AnimatedButton::AnimatedButton(ASprite* sheetIn, int animation, int idIn, bool autoFade)
	: TouchButton(sheetIn, animation, idIn, autoFade, true)
{
	player.setSprite(sheetIn);
	player.setAnim(animation);
}

void AnimatedButton::update(double frameMs)
{
	TouchButton::update(frameMs);
	player.update(static_cast<int>(frameMs));
}

void AnimatedButton::draw()
{
	if (!isVisible())
		return;
	prepareDraw();
	player.draw();
	ASprite::s_colors = nullptr;
}
