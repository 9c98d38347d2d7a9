/*
 * Turns touches on the weapon button into script or HUD events for pressed, held and released.
 * While the touch is held, the last swipe is remembered, and the release uses it to choose between
 * the next and the previous weapon.
 */
#include "Game/HUD/Elements/WeaponSelector.h"

#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/Kestrane/GameEvent.h"
#include "Game/Scripts/ScriptManager.h"

namespace weaponselector
{
constexpr int kSelectorId = 6;
constexpr int kNextWeaponId = 7;
constexpr int kPreviousWeaponId = 8;
constexpr int kSwipeRight = 2;
} // namespace weaponselector


WeaponSelector::WeaponSelector(ASprite* sheetIn, int animation) : AnimatedButton(sheetIn, animation, weaponselector::kSelectorId, true)
{
	fadeDelay = 2000;
	fadeDuration = 1000;
	minimumAlpha = 100;
	// The rectangle grows on both sides, ending 50 wider and 40 taller.
	rect.left -= 25.0f;
	rect.right += 25.0f;
	rect.top -= 20.0f;
	rect.bottom += 20.0f;
}

bool WeaponSelector::isVisible() const
{
	// The player's own may-use-weapon test joins when the player is built.
	const ScriptManager* scripts = ScriptManager::getInstance();
	// Without a script manager there is no cinematic to hide for.
	return HudElement::isVisible() && (scripts == nullptr || !scripts->isInCinematic());
}

void WeaponSelector::press(int touch)
{
	if (!isVisible())
		return;
	if (isPressed())
	{
		MultiTouchHandler* handler = touches();
		const int swipe = handler != nullptr ? handler->GetSwipeDirection(touch) : 0;
		// A reading of 0 keeps the earlier direction, so a swipe that has ended still counts at
		// release.
		if (swipe != 0)
			swipeDirection = swipe;
		post(BUTTON_HELD, weaponselector::kSelectorId);
	}
	else
	{
		post(BUTTON_PRESSED, weaponselector::kSelectorId);
		swipeDirection = 0;
	}
	// Set after the branch, which needs the old state to tell a new press from a held one.
	setFlag(EF_PRESSED, true);
}

void WeaponSelector::release()
{
	// No swipe, or one in a direction other than kSwipeRight, gives the next weapon.
	if (isVisible() && isPressed())
		post(BUTTON_RELEASED, swipeDirection == weaponselector::kSwipeRight ? weaponselector::kPreviousWeaponId : weaponselector::kNextWeaponId);
	if (isVisible())
		endPress();
}
