#ifndef GAME_HUD_ELEMENTS_CONTEXTACTIONICON_H
#define GAME_HUD_ELEMENTS_CONTEXTACTIONICON_H

#include "Game/HUD/Elements/HudElement.h"

//! The icon of the action the player can take here, one of three looks; the stand-in keeps which.
//! The mission gauges use it as a bar: a fill ratio clips its frame from the top.
class ContextActionIcon : public HudElement
{
public:
	ContextActionIcon(ASprite* sheet, int frame, int, int, int, int, int) : HudElement(sheet, frame, true) {}
	//! 0, 1 or 2: the first, second or third look.
	void selectIcon(int which) { icon = which; }
	int getIcon() const { return icon; }

	//! The share of the bar shown, clamped to 0..1 (NaN reads as 0); the clip
	//! offset becomes the frame's height times 1 - ratio.
	void setFillRatio(float ratio)
	{
		fillRatio = ratio >= 0.0f ? (ratio <= 1.0f ? ratio : 1.0f) : 0.0f;
		clipOffset = (rect.bottom - rect.top) * (1.0f - fillRatio);
	}
	float getFillRatio() const { return fillRatio; }
	float getClipOffset() const { return clipOffset; }
	void reset() override
	{
		HudElement::reset();
		fillRatio = 1.0f;
		clipOffset = 0.0f;
	}

private:
	int icon = 0;
	float fillRatio = 1.0f;
	float clipOffset = 0.0f;
};

#endif
