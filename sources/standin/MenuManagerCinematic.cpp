/*
 * Tracks the tutorial page, the achievement texts and the popups. The tutorial is an entry in the
 * same openMenus stack as the ordinary menus, while each popup is one bit in popupsShown.
 */
#include <string>

#include "Game/Menus/MenuManager.h"
#include "standin/CallRecorder.h"

namespace
{
constexpr const char* kTutorialState = "Tutorial";
constexpr int kPopupElements = 32;
} // namespace

bool MenuManager::isTutorialOpen() const
{
	for (const std::string& menu : openMenus)
		if (menu == kTutorialState)
			return true;
	return false;
}

void MenuManager::openTutorial()
{
	// Each request is counted, but the page enters the stack only once, even if it lies below
	// another menu.
	++tutorialOpens;
	if (!isTutorialOpen())
		openMenus.emplace_back(kTutorialState);
	if (CallRecorder::Listening())
		CallRecorder::Record("MenuManager::openTutorial");
}

void MenuManager::setAchievementState(int titleId, int bodyId, const char* icon)
{
	achievementTitleId = titleId;
	achievementBodyId = bodyId;
	achievementIcon = icon != nullptr ? icon : "";
	if (CallRecorder::Listening())
		CallRecorder::Record("MenuManager::setAchievementState", achievementIcon);
}

void MenuManager::setPopupVisible(int element, bool visible)
{
	if (element < 0 || element >= kPopupElements)
		return;
	// Element 5 gives bit 32. The range check above must come first, since shifting a 32-bit value
	// by 32 or more is undefined.
	const unsigned bit = 1u << element;
	popupsShown = visible ? (popupsShown | bit) : (popupsShown & ~bit);
	if (CallRecorder::Listening())
		CallRecorder::Record("MenuManager::setPopupVisible", std::to_string(element) + (visible ? " shown" : " hidden"));
}

bool MenuManager::isPopupVisible(int element) const
{
	return element >= 0 && element < kPopupElements && (popupsShown & (1u << element)) != 0;
}
