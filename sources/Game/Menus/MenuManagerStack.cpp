/*
 * Keeps the stack of menu pages: it pushes, switches and pops the movie's states by name and plays
 * the matching sounds. Pushing and switching first make sure the states exist, then wake the menus
 * by clearing idle, note the map's depth and refresh the new top page. Popping refreshes the page
 * that comes to light. An optional observer hears of pushes, pops and closings. The tutorial page
 * uses the same stack, with its own open flag and text ids.
 */
#include "Game/Menus/MenuManager.h"

#include <cstring>
#include <string>

#include "Game/Menus/IMenuStackObserver.h"
#include "Game/Menus/MenuState.h"
#include "Game/Menus/WidgetArrows.h"
#include "lumora/os/Printer.h"
#include "vecta/character.h"

namespace
{
constexpr const char* kMapState = "Map";
constexpr const char* kTutorialState = "Tutorial";

bool isMap(const char* name)
{
	return name != nullptr && std::strcmp(name, kMapState) == 0;
}

} // namespace

namespace menustack
{
// One observer for all managers, not owned here; it may be null, so callers test it before each
// use.
IMenuStackObserver* gStackObserver = nullptr;
} // namespace menustack

void MenuManager::setStackObserver(IMenuStackObserver* observer)
{
	menustack::gStackObserver = observer;
}

IMenuStackObserver* MenuManager::stackObserver()
{
	return menustack::gStackObserver;
}

MenuState* MenuManager::getState(const char* name) const
{
	if (menu == nullptr || name == nullptr)
		return nullptr;
	// A state that is not a MenuState gives null too, and pushMenu and switchMenu then refuse it.
	return dynamic_cast<MenuState*>(menu->GetState(name));
}

int MenuManager::getMenuDepth() const
{
	return menu != nullptr ? static_cast<int>(menu->GetStack().size()) : 0;
}

bool MenuManager::isCurrentState(const char* name) const
{
	MenuFX::State* top = menu != nullptr ? menu->GetCurrentState() : nullptr;
	// With nothing on the stack, a name counts as current only if no such state exists.
	if (top == nullptr)
		return getState(name) == nullptr;
	return name != nullptr && std::strcmp(top->GetName(), name) == 0;
}

void MenuManager::setCurrentStateVisible(bool visible)
{
	MenuFX::State* top = menu != nullptr ? menu->GetCurrentState() : nullptr;
	if (top != nullptr && top->GetCharacter() != nullptr)
		top->GetCharacter()->set_visible(visible);
}

void MenuManager::refreshTop()
{
	if (auto* top = dynamic_cast<MenuState*>(menu != nullptr ? menu->GetCurrentState() : nullptr))
		top->refresh();
}

void MenuManager::recordMapDepth(const char* name)
{
	if (isMap(name))
		mapMenuDepth = getMenuDepth();
}

void MenuManager::pushMenu(const char* name, bool silent)
{
	ensureStates();
	if (getState(name) == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "MenuManager: no menu state '%s' to push", name != nullptr ? name : "");
		return;
	}
	// The depth is read before the push: 0 means that this page opens the menus, and a different
	// sound is played for pages above it.
	if (!silent)
		playUISound(getMenuDepth() == 0 ? kSoundFirstMenu : kSoundSubMenu);
	menu->PushMenu(name);
	if (IMenuStackObserver* observer = stackObserver())
		observer->menuPushed(name, silent);
	idle = false;
	recordMapDepth(name);
	refreshTop();
}

void MenuManager::switchMenu(const char* name, bool silent)
{
	ensureStates();
	if (getState(name) == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "MenuManager: no menu state '%s' to switch to", name != nullptr ? name : "");
		return;
	}
	if (!silent && getMenuDepth() == 0)
		playUISound(kSoundFirstMenu);
	// The page number belongs to the old menu, so it is reset before the new one is refreshed.
	if (auto* arrows = dynamic_cast<WidgetArrows*>(getWidget(kArrowsWidget)))
		arrows->resetPage();
	menu->SwitchMenu(name);
	idle = false;
	recordMapDepth(name);
	refreshTop();
}

void MenuManager::popMenu(bool silent)
{
	MenuFX::State* top = menu != nullptr ? menu->GetCurrentState() : nullptr;
	if (top == nullptr)
		return;
	// Copied because the name is still needed for the observer after the state has left the stack.
	const std::string name = top->GetName();
	const bool wasMap = isMap(name.c_str());
	if (wasMap)
		mapMenuDepth = 0;
	menu->PopMenu();
	if (IMenuStackObserver* observer = stackObserver())
		observer->menuPopped(name.c_str());
	refreshTop();
	if (wasMap && !silent)
		playUISound(kSoundAllClosed);
}

void MenuManager::popMenusUntil(const char* name, bool inclusive, bool silent)
{
	// With A, B and C on the stack, going until B pops C, and inclusive pops B as well. If the
	// name is not there, the whole stack is emptied.
	while (getMenuDepth() > 0 && !isCurrentState(name))
		popMenu(silent);
	if (inclusive)
		popMenu(silent);
}

void MenuManager::closeAllMenus(bool silent)
{
	// Told first, while the stack is still complete; the menuPopped calls follow one by one.
	if (IMenuStackObserver* observer = stackObserver())
		observer->allMenusClosing();
	while (getMenuDepth() > 0)
		popMenu(true);
	if (!silent)
		playUISound(kSoundAllClosed);
}

void MenuManager::setTutorialTexts(int titleId, int bodyId)
{
	tutorialTitleId = titleId;
	tutorialBodyId = bodyId;
}

bool MenuManager::getTutorialTexts(int& titleId, int& bodyId) const
{
	titleId = tutorialTitleId;
	bodyId = tutorialBodyId;
	// An id of -1 means no text. Both outputs are written even when the answer is false.
	return titleId != -1 && bodyId != -1;
}

void MenuManager::openTutorial()
{
	tutorialOpen = true;
	pushMenu(kTutorialState, true);
}

void MenuManager::popToTutorial()
{
	if (IMenuStackObserver* observer = stackObserver())
		observer->tutorialClosing(hideAnimationSwitch);
	tutorialOpen = false;
	// Without the page on the stack the menus stay.
	bool onStack = false;
	if (menu != nullptr)
		for (int i = 0; i < menu->GetStack().size(); ++i)
			onStack = onStack || std::strcmp(menu->GetStack()[i]->GetName(), kTutorialState) == 0;
	// This test is needed because popMenusUntil would close every menu when the page is not found.
	if (onStack)
		popMenusUntil(kTutorialState, true, true);
}

void MenuManager::popToTutorialNoAnimation()
{
	// A cinematic closes the page this way and opens it again when it ends: the flag stays.
	const bool open = tutorialOpen;
	// popToTutorial hands this switch to the observer, so it must be false during the call;
	// afterwards it is set to true whatever it was before.
	hideAnimationSwitch = false;
	popToTutorial();
	hideAnimationSwitch = true;
	tutorialOpen = open;
}
