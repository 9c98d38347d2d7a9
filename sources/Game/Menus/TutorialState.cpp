/*
 * Plays a sound when the tutorial is pushed, owns the text box while the state is active, and on
 * the box's code 1 pops the menus and plays the closing sound.
 */
#include "Game/Menus/TutorialState.h"

#include "Game/Menus/MenuManager.h"
#include "Game/Menus/MenuWidget.h"

namespace tutorialstate
{
constexpr int kSoundOpen = 106;
constexpr int kSoundClose = 107;
} // namespace tutorialstate

void TutorialState::onPush()
{
	MenuState::onPush();
	MenuManager::getInstance().playUISound(tutorialstate::kSoundOpen);
}

void TutorialState::onActivate()
{
	MenuState::onActivate();
	if (MenuWidget* box = MenuManager::getInstance().getWidget(boxWidget()))
		box->setOwner(this);
}

void TutorialState::onDeactivate()
{
	MenuWidget* box = MenuManager::getInstance().getWidget(boxWidget());
	// If another state has taken the box by now, clearing the owner would cut that state off from
	// its events.
	if (box != nullptr && box->getOwner() == this)
		box->setOwner(nullptr);
}

bool TutorialState::onWidgetEvent(MenuWidget* widget, int code)
{
	MenuManager& manager = MenuManager::getInstance();
	if (widget == nullptr || widget != manager.getWidget(kBoxWidget) || code != 1)
		return false;
	manager.popToTutorial();
	manager.playUISound(tutorialstate::kSoundClose);
	return true;
}
