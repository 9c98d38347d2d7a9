#ifndef GAME_HUD_ELEMENTS_CONTEXTACTIONICON_H
#define GAME_HUD_ELEMENTS_CONTEXTACTIONICON_H

#include "Game/HUD/Elements/HudGauge.h"

//! The icon of the action the player can take here: a base frame, one of three fill frames, the
//! icon and its mark. It does not blink. The mission gauges use it as a bar: a fill ratio clips
//! the fill frame from the top.
class ContextActionIcon : public HudGauge
{
public:
	ContextActionIcon(ASprite* sheet, int baseFrame, int fillFrame, int iconFrame, int firstFill, int secondFill, int thirdFill);

	void update(double) override {}
	//! Nothing without a current player or while hidden; the base in the fade's colours, then
	//! opaque the fill, the icon and the mark frame one unit left.
	void draw() override;

	//! 0, 1 or 2: the first, second or third fill frame; others keep the current one.
	void selectIcon(int which);
	int getIcon() const { return icon; }

	//! The share of the bar shown, clamped to 0..1 (NaN reads as 0); the clip offset becomes the
	//! fill module's height times 1 - ratio.
	void setFillRatio(float ratio);
	float getFillRatio() const { return fillRatio; }
	float getClipOffset() const { return clipOffset; }
	void reset() override;

	static constexpr int kMarkFrame = 150;

private:
	int fills[3] = {0, 0, 0};
	int icon = 0;
	float fillRatio = 1.0f;
	float clipOffset = 0.0f;
};

#endif
