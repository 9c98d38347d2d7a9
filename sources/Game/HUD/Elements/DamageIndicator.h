#ifndef GAME_HUD_ELEMENTS_DAMAGEINDICATOR_H
#define GAME_HUD_ELEMENTS_DAMAGEINDICATOR_H

#include "Game/HUD/Elements/HudElement.h"

//! The hit direction indicator: four frames, each drawn white at its counter's strength while the
//! counter is above 0; the counters fall by about half a unit a millisecond.
class DamageIndicator : public HudElement
{
public:
	static constexpr int kCount = 4;

	//! The four frames are the first and the three after it.
	DamageIndicator(ASprite* sheet, int firstFrame);

	void update(double frameMs) override;
	//! Whether or not shown; nothing while every counter is 0.
	void draw() override;

	//! Counter 0 to 3 set to a strength (255 fades out in about half a second); others refused.
	void setStrength(int index, int strength);
	int getStrength(int index) const { return index >= 0 && index < kCount ? strengths[index] : 0; }

private:
	int strengths[kCount] = {0, 0, 0, 0};
	int frames[kCount] = {0, 0, 0, 0};
};

#endif
