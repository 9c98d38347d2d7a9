/*
 * Answers code 1 from box widget 24 by popping the menu silently and playing the close sound;
 * other events go on to TutorialState.
 */
#include "Game/Menus/BlockingTutorialState.h"

#include "Game/Menus/MenuManager.h"

namespace blockingtutorialstate
{
constexpr int kSoundClose = 107;
} // namespace blockingtutorialstate

bool BlockingTutorialState::onWidgetEvent(MenuWidget* widget, int code)
{
	MenuManager& manager = MenuManager::getInstance();
	if (widget == nullptr || widget != manager.getWidget(kBlockingBoxWidget) || code != 1)
		return TutorialState::onWidgetEvent(widget, code);
	manager.popMenu(true);
	manager.playUISound(blockingtutorialstate::kSoundClose);
	return true;
}
