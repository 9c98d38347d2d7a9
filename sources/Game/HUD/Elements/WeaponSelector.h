#ifndef GAME_HUD_ELEMENTS_WEAPONSELECTOR_H
#define GAME_HUD_ELEMENTS_WEAPONSELECTOR_H

#include "Game/HUD/Elements/AnimatedButton.h"

class Weapon;

//! The current weapon's button (id 6): held it posts pressed then held; released it asks for the
//! previous weapon (id 8) after a swipe to the right, else for the next one (id 7).
class WeaponSelector : public AnimatedButton
{
public:
	WeaponSelector(ASprite* sheet, int animation);

	//! Visible, and no script cinematic runs; the touch routing asks this.
	bool isVisible() const override;
	void press(int touch) override;
	void release() override;

	void setWeapon(Weapon* weapon) { currentWeapon = weapon; }
	Weapon* getWeapon() const { return currentWeapon; }
	int getSwipeDirection() const { return swipeDirection; }

private:
	Weapon* currentWeapon = nullptr;
	[[maybe_unused]] int iconAnimation = 15; // drawn once the sheet comes
	int swipeDirection = 0;
};

#endif
