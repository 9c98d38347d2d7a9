#ifndef GAME_HUD_ELEMENTS_WANTEDMETER_H
#define GAME_HUD_ELEMENTS_WANTEDMETER_H

#include "Data/ASprite/SpriteAnimPlayer.h"
#include "Game/HUD/Elements/HudElement.h"

//! The wanted level's stars: one animated star per level, a second set of animations while the
//! player is evading. The wanted-level manager writes the level shown and the evading (blink) flag.
class WantedMeter : public HudElement
{
public:
	static constexpr int kStars = 5;

	//! Star i plays animation first + i, or first + 5 + i while evading.
	WantedMeter(ASprite* sheet, int firstAnimation);

	//! While visible: each star switched to its set's animation and advanced.
	void update(double frameMs) override;
	//! While visible: the first stars, one per level shown; no fade colours.
	void draw() override;

	//! 0 to 5; others refused.
	void setShownLevel(int level);
	int getShownLevel() const { return shownLevel; }
	//! The evading flag: the second set of animations.
	void setBlink(bool on) { evading = on; }
	bool getBlink() const { return evading; }
	int getStarAnimation(int star) const { return star >= 0 && star < kStars ? stars[star].getAnim() : -1; }

private:
	SpriteAnimPlayer stars[kStars];
	int shownLevel = 0;
	bool evading = false;
};

#endif
