/*
 * Draws the current weapon's button with its icon and round counts, and turns touches on it into
 * button events. Repeated press calls during one touch gather the swipe that release reads to
 * choose the event's id, so the swipe lives from the first press to the release. setWeapon
 * supplies the weapon whose type and rounds draw reads on each call, so the pointer has to stay
 * valid for as long as it is stored.
 */
#include "Game/HUD/Elements/WeaponSelector.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "Data/ASprite/ASprite.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/Events/GameEvent.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponManager.h"

namespace weaponselector
{
constexpr int kSelectorId = 6;
constexpr int kNextWeaponId = 7;
constexpr int kPreviousWeaponId = 8;
constexpr int kSwipeRight = 2;
constexpr int kFirstIcon = 15;
//! The icon animation of weapon types 1 to 15.
constexpr int kIcons[] = {15, 55, 16, 59, 23, 21, 17, 22, 18, 56, 19, 57, 58, 20, 24};
constexpr int kMeleeType = 4;
constexpr int kUncountedAmmo = 9;
//! Type 10 shows one round fewer in its clip than it holds.
constexpr int kOneLessShownType = 10;
constexpr int kNumberOverlap = 2;
constexpr int kMaxCharacters = 5;
//! A character's frame: its code less this ('0' is frame 42).
constexpr int kCharacterFrameOffset = 6;
} // namespace weaponselector


WeaponSelector::WeaponSelector(ASprite* sheetIn, int animation) : AnimatedButton(sheetIn, animation, weaponselector::kSelectorId, true)
{
	fadeDelay = 2000;
	fadeDuration = 1000;
	minimumAlpha = 100;
	// Widens the rect the base constructor left by 50 and heightens it by 40, around the same
	// centre.
	rect.left -= 25.0f;
	rect.right += 25.0f;
	rect.top -= 20.0f;
	rect.bottom += 20.0f;
	icon.setSprite(sheetIn);
	icon.setAnim(weaponselector::kFirstIcon);
}

void WeaponSelector::setWeapon(Weapon* weapon)
{
	currentWeapon = weapon;
	if (weapon == nullptr)
		return;
	const int type = weapon->getType();
	// The table starts at type 1, hence the subtraction: type 3 reads entry 2, animation 16. A
	// type outside 1 to 15 would index past the table.
	if (type >= 1 && type <= static_cast<int>(std::size(weaponselector::kIcons)))
		icon.setAnim(weaponselector::kIcons[type - 1]);
}

bool WeaponSelector::isVisible() const
{
	const ScriptManager* scripts = ScriptManager::getInstance();
	// Without a player there is no weapon to ask about; the HUD alone keeps the flag's answer.
	Player* player = Player::currentPlayer;
	return HudElement::isVisible() && (player == nullptr || player->canUseCurrentWeapon()) &&
		   (scripts == nullptr || !scripts->isInCinematic());
}

void WeaponSelector::press(int touch)
{
	if (!isVisible())
		return;
	if (isPressed())
	{
		MultiTouchHandler* handler = touches();
		const int swipe = handler != nullptr ? handler->GetSwipeDirection(touch) : 0;
		// A reading of 0 does not erase an earlier swipe, so a finger that swiped and then rests
		// still counts as a swipe on release.
		if (swipe != 0)
			swipeDirection = swipe;
		post(BUTTON_HELD, weaponselector::kSelectorId);
	}
	else
	{
		post(BUTTON_PRESSED, weaponselector::kSelectorId);
		swipeDirection = 0;
	}
	// Set last, so the test above still sees whether the button was already down before this call.
	setFlag(EF_PRESSED, true);
}

void WeaponSelector::release()
{
	if (isVisible() && isPressed())
		post(BUTTON_RELEASED, swipeDirection == weaponselector::kSwipeRight ? weaponselector::kPreviousWeaponId : weaponselector::kNextWeaponId);
	if (isVisible())
		endPress();
}

void WeaponSelector::update(double frameMs)
{
	AnimatedButton::update(frameMs);
	icon.update(static_cast<int>(frameMs));
}

int WeaponSelector::drawNumber(int value, int right, int top) const
{
	char text[16];
	std::snprintf(text, sizeof(text), "%i", value);
	const int count = std::min(static_cast<int>(std::strlen(text)), weaponselector::kMaxCharacters);
	int px = right;
	for (int i = count - 1; i >= 0; --i)
	{
		// '0' has code 48 and gives frame 42, '7' gives 49.
		const int id = static_cast<unsigned char>(text[i]) - weaponselector::kCharacterFrameOffset;
		const ASprite::SFrameRect box = sheet->getFrameRect(id);
		// Moves left before painting, as px is the frame's left edge: a frame 12 wide moves it by
		// 10.
		px -= box.Right - box.Left - weaponselector::kNumberOverlap;
		sheet->paintFrame(id, px, top, 0);
	}
	return px;
}

void WeaponSelector::draw()
{
	using namespace weaponselector;
	if (!isVisible())
		return;
	prepareDraw();
	player.draw();
	icon.draw();
	Player* owner = Player::currentPlayer;
	const Weapon* weapon = currentWeapon;
	if (sheet != nullptr && weapon != nullptr && owner != nullptr && weapon->getAmmoType() >= 0 &&
		weapon->getAmmoType() != kUncountedAmmo && weapon->getType() != kMeleeType)
	{
		const int reserve = WeaponManager::getAmmo(weapon->getAmmoType(), owner->getInventory());
		// The read-out is laid out from right to left: reserve, separator, clip. Each part starts
		// at the left edge of the one before it, so the order of these calls matters.
		int px = drawNumber(reserve, kAmmoRight, kAmmoY);
		const ASprite::SFrameRect box = sheet->getFrameRect(kSeparatorFrame);
		px -= box.Right - box.Left - kNumberOverlap;
		sheet->paintFrame(kSeparatorFrame, px, kAmmoY, 0);
		int clip = weapon->getRoundsInClip();
		// The test for at least 1 keeps an empty clip at 0 instead of -1; a clip of 1 shows 0.
		if (weapon->getType() == kOneLessShownType && clip >= 1)
			clip -= 1;
		drawNumber(clip, px, kAmmoY);
	}
	ASprite::s_colors = nullptr;
}
