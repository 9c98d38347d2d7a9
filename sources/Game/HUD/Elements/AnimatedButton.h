#ifndef GAME_HUD_ELEMENTS_ANIMATEDBUTTON_H
#define GAME_HUD_ELEMENTS_ANIMATEDBUTTON_H

#include "Data/ASprite/SpriteAnimPlayer.h"
#include "Game/HUD/Elements/TouchButton.h"

//! A button drawn by an animation of the sheet; its rectangle is that of the animation's first
//! frame.
class AnimatedButton : public TouchButton
{
public:
	AnimatedButton(ASprite* sheet, int animation, int id, bool autoFade);

	void update(double frameMs) override;
	//! When visible: prepareDraw, the player's frame at its position, the colours cleared.
	void draw() override;
	void setAnim(int animation) { player.setAnim(animation); }
	int getAnim() const { return player.getAnim(); }
	const SpriteAnimPlayer& getPlayer() const { return player; }

protected:
	SpriteAnimPlayer player;
};

#endif
