/*
 * Runs a timed pop-up over the game. Pushing it plays a sound and loads the countdown, activation
 * claims widget 10, and updates take off the elapsed milliseconds until the time is spent or play
 * needs the screen. The state then pops itself, and deactivation gives the widget up.
 */
#include "Game/Menus/AchievementState.h"

#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Message.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/MenuWidget.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"

namespace achievementstate
{
constexpr int kPopupWidget = 10;
constexpr int kSoundPopup = 105;
constexpr int kMessageSlots[] = {9, 10, 11};
} // namespace achievementstate

void AchievementState::onPush()
{
	MenuState::onPush();
	MenuManager::getInstance().playUISound(achievementstate::kSoundPopup);
	displayTimeLeft = kDisplayMs;
}

void AchievementState::onActivate()
{
	MenuState::onActivate();
	if (MenuWidget* popup = MenuManager::getInstance().getWidget(achievementstate::kPopupWidget))
		popup->setOwner(this);
}

void AchievementState::onDeactivate()
{
	MenuWidget* popup = MenuManager::getInstance().getWidget(achievementstate::kPopupWidget);
	// The owner is cleared only while it is still this state, so another state that has claimed
	// the widget keeps it.
	if (popup != nullptr && popup->getOwner() == this)
		popup->setOwner(nullptr);
}

void AchievementState::update(int milliseconds)
{
	MenuState::update(milliseconds);
	// The movie's step is the game-flow machine's frame time.
	displayTimeLeft -= milliseconds;
	// Zero still counts as time left: from 5000, steps of 1000 reach 0 on the fifth update and the
	// pop comes on the sixth.
	if (displayTimeLeft >= 0 && !playNeedsTheScreen())
		return;
	MenuManager& manager = MenuManager::getInstance();
	// popMenu is given no state name, so the pop waits until this state is the current one.
	if (manager.isCurrentState(GetName()))
		manager.popMenu(true);
}

bool AchievementState::playNeedsTheScreen()
{
	if (ScriptManager::getInstance()->isInCinematic())
		return true;
	if (StoryManager* story = StoryManager::peekInstance())
	{
		const E_MISSION_STATE mission = story->getMissionManager().getState();
		if (mission != EMS_IDLE && mission != EMS_RUNNING)
			return true;
	}
	if (const CHudManager* hud = CHudManager::getInstance())
		for (int slot : achievementstate::kMessageSlots)
			if (const Message* message = hud->getMessage(slot); message != nullptr && message->isActive())
				return true;
	return false;
}
