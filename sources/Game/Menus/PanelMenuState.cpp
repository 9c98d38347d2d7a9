/*
 * Gives the tabbed menus their common behaviour: one panel widget is refilled from the family
 * table of whichever state is active. Activation takes ownership of the panel, which routes its
 * tab and back presses to that state's onWidgetEvent. A tab press switches to the family's target
 * state, and back pops the menu. Deactivation gives up what the state still owns.
 */
#include "Game/Menus/PanelMenuState.h"

#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetBlackBox.h"
#include "Game/Menus/WidgetIGMenu.h"

namespace
{
constexpr int kSoundTab = 99;
constexpr int kSoundBack = 93;
} // namespace

bool PanelMenuState::serviceNote = false;

void PanelMenuState::onActivate()
{
	MenuState::onActivate();
	MenuManager& manager = MenuManager::getInstance();
	auto* panel = dynamic_cast<WidgetIGMenu*>(manager.getWidget(kPanelWidget));
	if (panel != nullptr)
		panel->setOwner(this);
	RenderFX::ClearFonts(nullptr);
	const SFamily& family = getFamily();
	if (panel != nullptr)
	{
		for (int n = 0; n < kTabCount; ++n)
			panel->setButton(n, family.buttonTexts[n], true);
		panel->setTitleId(family.titleId);
		panel->setBackId(family.backId);
		panel->setGroupFrame(family.frameLabel);
	}
	if (auto* backdrop = dynamic_cast<WidgetBlackBox*>(manager.getWidget(kBackdropWidget)))
		backdrop->setWidth(family.backdropForm);
	// Selected last, after the buttons have been given this family's texts; a state without a tab
	// passes kNoButton.
	if (panel != nullptr)
		panel->select(getTabIndex() >= 0 ? getTabIndex() : WidgetIGMenu::kNoButton, false);
}

void PanelMenuState::onDeactivate()
{
	MenuManager& manager = MenuManager::getInstance();
	// The owner test matters: a widget that another state has already taken must not lose its new
	// owner.
	for (int index : widgets)
		if (MenuWidget* widget = manager.getWidget(index); widget != nullptr && widget->getOwner() == this)
			widget->setOwner(nullptr);
}

bool PanelMenuState::onWidgetEvent(MenuWidget* widget, int code)
{
	MenuManager& manager = MenuManager::getInstance();
	if (widget == nullptr || widget != manager.getWidget(kPanelWidget))
		return false;
	if (code == 2)
	{
		// A press during a swipe is swallowed, so it cannot change the menu.
		if (manager.isSwipeInProgress())
			return true;
		const int chosen = static_cast<WidgetIGMenu*>(widget)->getChosenButton();
		// An index out of range or a null target means no switch, yet the press still counts as
		// handled.
		const char* target = chosen >= 0 && chosen < kTabCount ? getFamily().targets[chosen] : nullptr;
		if (target != nullptr)
		{
			manager.playUISound(kSoundTab);
			manager.switchMenu(target, false);
		}
		return true;
	}
	if (code == 1)
	{
		onBack();
		return true;
	}
	return false;
}

void PanelMenuState::onBack()
{
	MenuManager& manager = MenuManager::getInstance();
	// The sound plays for a menu pushed deeper than the map menu, or after a service event while
	// the map menu is not on top. The note is cleared only along with the sound; the pop happens
	// either way.
	if (pushDepth > manager.getMapMenuDepth() || (serviceNote && !manager.isMapMenuOnTop()))
	{
		manager.playUISound(kSoundBack);
		serviceNote = false;
	}
	manager.popMenu(false);
}
