/*
 * Paints a base, a clipped fill and an icon in one set of colours, while update keeps the phase
 * that hides the fill. The phase is computed in updateBlink and read in draw; the clip fields are
 * protected and have no setter, so a subclass moves them to change the level shown.
 */
#include "Game/HUD/Elements/HudGauge.h"

#include "Data/ASprite/ASprite.h"

namespace hudgauge
{
constexpr int kFadeDelayMs = 6000;
constexpr int kFadeDurationMs = 1000;
} // namespace hudgauge

HudGauge::HudGauge(ASprite* sheetIn, int baseFrame, int fillFrameIn, int iconFrameIn)
	: HudElement(sheetIn, baseFrame, true), fillFrame(fillFrameIn), iconFrame(iconFrameIn)
{
	fadeDelay = hudgauge::kFadeDelayMs;
	fadeDuration = hudgauge::kFadeDurationMs;
	minimumAlpha = 0;
	SHudRect place;
	if (placeOf(sheetIn, baseFrame, false, place))
	{
		moduleWidth = static_cast<int>(place.right - place.left);
		moduleHeight = static_cast<int>(place.bottom - place.top);
	}
}

void HudGauge::setBlinking(int halfPeriodMs, int durationMs)
{
	halfPeriod = halfPeriodMs;
	blinkDuration = durationMs;
	blinking = halfPeriodMs != 0;
	blinkStart = deviceTime();
}

void HudGauge::updateBlink(double frameMs)
{
	if (!blinking)
	{
		offPhase = false;
		return;
	}
	const std::uint32_t now = deviceTime();
	if (blinkDuration != -1 && now >= blinkStart + static_cast<std::uint32_t>(blinkDuration))
	{
		offPhase = false;
		return;
	}
	// An active blink holds the gauge at full opacity. With a half period of 250, the fill shows
	// until blinkTime reaches 250, hides until 500, then the count restarts.
	resetFade();
	blinkTime += frameMs;
	if (blinkTime >= 2.0 * halfPeriod)
	{
		offPhase = false;
		blinkTime = 0.0;
	}
	else if (blinkTime >= halfPeriod)
		offPhase = true;
}

bool HudGauge::drawBase()
{
	if (!isVisible())
		return false;
	prepareDraw();
	if (sheet != nullptr)
		sheet->paintFrame(frame, 0, 0, 0);
	return true;
}

void HudGauge::draw()
{
	// One fade step a frame: the fill and icon keep the colours the base was drawn with.
	if (!drawBase())
		return;
	if (sheet != nullptr)
	{
		if (!offPhase)
		{
			sheet->clipLeft = clipLeft;
			sheet->clipTop = clipTop;
			sheet->clipRight = clipRight;
			sheet->clipBottom = clipBottom;
			sheet->paintFrame(fillFrame, 0, 0, 0);
			// The clip belongs to the sheet, so it is put back before the icon, which the fill's
			// rectangle would otherwise cut.
			sheet->clipLeft = 0;
			sheet->clipTop = 0;
			sheet->clipRight = -1;
			sheet->clipBottom = -1;
		}
		if (iconFrame >= 0)
			sheet->paintFrame(iconFrame, 0, 0, 0);
	}
	ASprite::s_colors = nullptr;
}
