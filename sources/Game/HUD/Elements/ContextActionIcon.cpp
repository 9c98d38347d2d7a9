/*
 * Paints a layered icon whose middle layer can serve as a bar. The ratio setter prepares a clip
 * offset, and drawing applies it to the fill frame alone.
 */
#include "Game/HUD/Elements/ContextActionIcon.h"

#include "Data/ASprite/ASprite.h"
#include "Game/Player/Player.h"

ContextActionIcon::ContextActionIcon(ASprite* sheetIn, int baseFrame, int fillFrameIn, int iconFrameIn, int firstFill,
									 int secondFill, int thirdFill)
	: HudGauge(sheetIn, baseFrame, fillFrameIn, iconFrameIn), fills{firstFill, secondFill, thirdFill}
{
}

void ContextActionIcon::selectIcon(int which)
{
	if (which < 0 || which > 2)
		return;
	icon = which;
	fillFrame = fills[which];
}

void ContextActionIcon::setFillRatio(float ratio)
{
	fillRatio = ratio >= 0.0f ? (ratio <= 1.0f ? ratio : 1.0f) : 0.0f;
	// A ratio of 0.25 on a 40 high module clips 30 from the top.
	clipOffset = static_cast<float>(moduleHeight) * (1.0f - fillRatio);
}

void ContextActionIcon::reset()
{
	HudGauge::reset();
	fillRatio = 1.0f;
	clipOffset = 0.0f;
}

void ContextActionIcon::draw()
{
	if (Player::currentPlayer == nullptr || !drawBase())
		return;
	ASprite::s_colors = nullptr;
	if (sheet == nullptr)
		return;
	sheet->clipTop = static_cast<int>(clipOffset);
	sheet->paintFrame(fillFrame, 0, 0, 0);
	// The clip belongs to the sheet, so it must be cleared before the icon is painted.
	sheet->clipTop = 0;
	sheet->paintFrame(iconFrame, 0, 0, 0);
	sheet->paintFrame(kMarkFrame, -1, 0, 0);
}
