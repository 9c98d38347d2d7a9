#ifndef GAME_HUD_ELEMENTS_WEAPONSELECTOR_H
#define GAME_HUD_ELEMENTS_WEAPONSELECTOR_H

#include "Game/HUD/Elements/AnimatedButton.h"

class Weapon;

//! The current weapon's button (id 6) with the weapon's icon and its rounds: held it posts
//! pressed then held; released it asks for the previous weapon (id 8) after a swipe to the right,
//! else for the next one (id 7).
class WeaponSelector : public AnimatedButton
{
public:
	WeaponSelector(ASprite* sheet, int animation);

	//! Visible, the current player may use its weapon, and no script cinematic runs; the touch
	//! routing asks this.
	bool isVisible() const override;
	void press(int touch) override;
	void release() override;
	void update(double frameMs) override;
	//! The button, the icon, and for a weapon with rounds the clip and reserve counts.
	void draw() override;

	//! Stores the weapon; a known type switches the icon, others keep it.
	void setWeapon(Weapon* weapon);
	Weapon* getWeapon() const { return currentWeapon; }
	int getSwipeDirection() const { return swipeDirection; }
	int getIconAnimation() const { return icon.getAnim(); }

	//! The ammunition read-out's right edge and line, in design units.
	static constexpr int kAmmoRight = 457;
	static constexpr int kAmmoY = 65;
	static constexpr int kSeparatorFrame = 41;

private:
	//! Paints a number's characters from the last, each one left of the one after it (overlapping
	//! by 2); answers the number's left edge.
	int drawNumber(int value, int right, int top) const;

	Weapon* currentWeapon = nullptr;
	SpriteAnimPlayer icon;
	int swipeDirection = 0;
};

#endif
