/*
 * Draws a money amount from digit frames and lets the total count towards the player's balance. A
 * change is added to the popup, and the total's update picks it up through the HUD, holds the old
 * figure and then steps to the new one. The balance is expected to contain the change already, so
 * the count works back from it.
 */
#include "Game/HUD/Elements/HudCounterPopup.h"

#include <cstring>

#include "Core/Application.h"
#include "Data/ASprite/ASprite.h"
#include "Data/Text/StringManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Player/Player.h"

namespace hudcounterpopup
{
struct SStyle
{
	int digits, sign, comma, stop, icon;
};
constexpr SStyle kStyles[] = {{66, 65, 76, 77, -1}, {79, 78, 89, 90, 91}, {93, 92, 103, 104, 105}};
constexpr int kSpaceWidth = 8;

const char* format(int value)
{
	const Application* app = Application::GetInstance();
	const StringManager* strings = app != nullptr ? app->GetStringManager() : nullptr;
	// Before the texts are loaded the amount reads as in English.
	static const StringManager english;
	return (strings != nullptr ? strings : &english)->formatNumber(value, false, true);
}
} // namespace hudcounterpopup

HudCounterPopup::HudCounterPopup(ASprite* sheetIn, int px, int py, int delayMs, int fadeMs, int minAlpha)
	: HudElement(sheetIn, hudcounterpopup::kStyles[0].digits, true), posX(px), posY(py)
{
	x = static_cast<float>(px);
	y = static_cast<float>(py);
	fadeDelay = delayMs;
	fadeDuration = fadeMs;
	minimumAlpha = minAlpha;
}

void HudCounterPopup::setStyle(int newStyle)
{
	if (newStyle < 0 || newStyle > 2)
		return;
	const hudcounterpopup::SStyle& s = hudcounterpopup::kStyles[newStyle];
	style = newStyle;
	frame = s.digits;
	signFrame = s.sign;
	commaFrame = s.comma;
	stopFrame = s.stop;
	iconFrame = s.icon;
}

void HudCounterPopup::addAmount(int n)
{
	value += n;
	changed = true;
}

void HudCounterPopup::update(double frameMs)
{
	const Player* player = Player::currentPlayer;
	const CHudManager* hud = CHudManager::getInstance();
	HudCounterPopup* popup = hud != nullptr ? hud->getMoneyChange() : nullptr;
	if (player == nullptr || popup == nullptr)
		return;
	const std::uint32_t now = deviceTime();
	if (popup->changed)
	{
		// The popup's amount keeps growing until a count ends, so the part already counted has to
		// come off. With 200 of 500 counted, a further 100 gives 600 - 200 = 400 left.
		remaining = popup->value;
		if (counting)
			remaining -= stepSize * stepsDone;
		double span = kCountMs;
		if (counting && now >= countStart)
		{
			// A change in mid-count extends the running count by the hold time instead of starting
			// a new hold: 500 ms left become 3500.
			span = static_cast<double>(countEnd) - now + kHoldMs;
			countEnd += kHoldMs;
		}
		else
		{
			countStart = now + kHoldMs;
			countEnd = now + kHoldMs + kCountMs;
		}
		counting = true;
		// remaining / (span / dt) without dividing by a frame time of 0: that frame steps by 1.
		const int step = span > 0.0 ? static_cast<int>(remaining * frameMs / span) : remaining;
		// An amount of 500 at 16 ms a frame gives 500 * 16 / 1500 = 5 a step; the floor of 1 keeps
		// small amounts moving.
		stepSize = step >= 1 ? step : 1;
		stepsDone = 0;
		popup->changed = false;
	}
	if (counting)
	{
		if (now >= countEnd)
			counting = false;
		else if (now >= countStart && stepsDone * stepSize <= remaining)
		{
			const int counted = stepsDone * stepSize;
			// With a balance of 1500 after gaining 500, the figure climbs from 1000; with 500 left
			// after spending 500, it falls from 1000. Before countStart the value is not touched,
			// which is what holds the old figure.
			value = popup->style == 2 ? player->getMoney() + remaining - counted
									  : player->getMoney() - remaining + counted;
			++stepsDone;
		}
		return;
	}
	// Reached only when no count runs: the popup's amount starts again from 0, and the total takes
	// the exact balance, whatever the rounded steps left over.
	popup->value = 0;
	value = player->getMoney();
}

int HudCounterPopup::frameOf(char c) const
{
	// The digit frames lie in a row: with the first at 66, '7' is frame 73.
	if (c >= '0' && c <= '9')
		return frame + (c - '0');
	switch (c)
	{
	case '$':
		return signFrame;
	case ',':
		return commaFrame;
	case '.':
		return stopFrame;
	default:
		return -1;
	}
}

// Reads the sheet without a test, so callers must have checked it for null.
int HudCounterPopup::frameWidth(int id) const
{
	const ASprite::SFrameRect box = sheet->getFrameRect(id);
	return box.Right - box.Left;
}

void HudCounterPopup::draw()
{
	if (Player::currentPlayer == nullptr || !isVisible())
		return;
	prepareDraw();
	if (sheet == nullptr)
	{
		ASprite::s_colors = nullptr;
		return;
	}
	int px = posX;
	const bool icon = iconFrame >= 0;
	if (iconFirst && icon)
	{
		sheet->paintFrame(iconFrame, px, posY, 0);
		px += frameWidth(iconFrame) + 1;
	}
	const char* text = hudcounterpopup::format(value);
	if (!iconFirst)
	{
		int width = 0;
		for (const char* c = text; *c != '\0'; ++c)
			width += *c == ' ' ? hudcounterpopup::kSpaceWidth : (frameOf(*c) >= 0 ? frameWidth(frameOf(*c)) : 0);
		px -= width;
	}
	for (const char* c = text; *c != '\0'; ++c)
	{
		if (*c == ' ')
		{
			px += hudcounterpopup::kSpaceWidth;
			continue;
		}
		const int id = frameOf(*c);
		// A character without a frame is skipped and takes no width.
		if (id < 0)
			continue;
		sheet->paintFrame(id, px, posY, 0);
		px += frameWidth(id);
	}
	if (!iconFirst && icon)
		sheet->paintFrame(iconFrame, px, posY, 0);
	ASprite::s_colors = nullptr;
}
