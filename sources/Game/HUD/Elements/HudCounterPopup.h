#ifndef GAME_HUD_ELEMENTS_HUDCOUNTERPOPUP_H
#define GAME_HUD_ELEMENTS_HUDCOUNTERPOPUP_H

#include <cstdint>

#include "Game/HUD/Elements/HudElement.h"

//! A money amount drawn with the sheet's digit frames. The HUD has two: the money total, which
//! after a change holds the old balance for 3 s and then counts to the new one over 1.5 s, and
//! the change popup, which shows the amount gained or spent and fades.
class HudCounterPopup : public HudElement
{
public:
	//! How long the total holds the old balance after a change, and how long it then counts (ms).
	static constexpr std::uint32_t kHoldMs = 3000;
	static constexpr std::uint32_t kCountMs = 1500;

	HudCounterPopup(ASprite* sheet, int px, int py, int delayMs, int fadeMs, int minAlpha);

	//! 0 the total's look, 1 money gained, 2 money spent; other values change nothing.
	void setStyle(int style);
	int getStyle() const { return style; }
	//! The amount grows by n and the change is noted for the total's next update.
	void addAmount(int n);
	int getValue() const { return value; }
	bool isCounting() const { return counting; }
	int getStepSize() const { return stepSize; }

	//! The money total's counting toward the current player's balance (reads the HUD's popup).
	void update(double frameMs) override;
	//! While a current player exists and visible: the formatted amount, frame by frame.
	void draw() override;

private:
	//! The frame of a character of the formatted amount, -1 for none.
	int frameOf(char c) const;
	int frameWidth(int id) const;

	int value = 0;
	int signFrame = 65;
	int commaFrame = 76;
	int stopFrame = 77;
	int iconFrame = -1;
	int posX = 0;
	int posY = 0;
	bool iconFirst = true;
	std::uint32_t countStart = 0;
	std::uint32_t countEnd = 0;
	int stepsDone = 0;
	int remaining = 0;
	int stepSize = 0;
	bool counting = false;
	bool changed = false;
	int style = 0;
};

#endif
