#include "Game/HUD/Elements/WantedMeter.h"

#include <algorithm>

#include "Game/AI/WantedLevelManager.h"
#include "lumora/os/Printer.h"

namespace wantedmeter
{
constexpr int kEvadingOffset = 5;
} // namespace wantedmeter

WantedMeter::WantedMeter(ASprite* sheetIn, int firstAnimation) : HudElement(sheetIn, firstAnimation, true)
{
	for (int i = 0; i < kStars; ++i)
	{
		stars[i].setSprite(sheetIn);
		stars[i].setAnim(firstAnimation + i);
	}
	// From the first star's left and top to the last star's right edge, one star high.
	SHudRect first;
	SHudRect last;
	if (placeOf(sheetIn, firstAnimation, true, first) && placeOf(sheetIn, firstAnimation + kStars - 1, true, last))
		rect = {first.left, first.top, last.right, first.top + (last.bottom - last.top)};
}

void WantedMeter::setShownLevel(int level)
{
	if (level < 0 || level > kStars)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "WantedMeter::setShownLevel: level %d is outside 0 to 5", level);
		return;
	}
	shownLevel = level;
}

void WantedMeter::update(double frameMs)
{
	if (!isVisible())
		return;
	const int base = frame + (evading ? wantedmeter::kEvadingOffset : 0);
	for (int i = 0; i < kStars; ++i)
	{
		stars[i].setAnim(base + i);
		stars[i].advance(static_cast<float>(frameMs));
	}
}

void WantedMeter::draw()
{
	if (!isVisible() || sheet == nullptr)
		return;
	// The stars follow the wanted-level manager's current level; the shown level stands in only
	// while no manager runs.
	const WantedLevelManager* wanted = WantedLevelManager::peekInstance();
	const int level = wanted != nullptr ? std::clamp(wanted->getLevel(), 0, kStars) : shownLevel;
	for (int i = 0; i < level; ++i)
		stars[i].draw();
}
