/*
 * Runs the widget side of one menu screen: which widgets are visible, which have live buttons and
 * which receive movie events. A state holds only table indexes and looks the widgets up in
 * MenuManager on use, skipping empty slots. Activation settles the other screens' widgets before
 * showing its own, and events then go to the shown ones in list order. The push depth taken in
 * onPush decides in onPop whether the whole display is cleared.
 */
#include "Game/Menus/MenuState.h"

#include <algorithm>
#include <cstring>

#include "Game/Menus/MenuManager.h"
#include "Game/Menus/MenuWidget.h"
#include "Game/Menus/WidgetConfirm.h"
#include "vecta/character.h"

namespace
{
constexpr int kPriceDialogWidget = 30;
} // namespace

void MenuState::onPush()
{
	// Depth 1 is the value onPop tests for the last menu; a state without an owner counts as that
	// one.
	pushDepth = GetOwner() != nullptr ? GetOwner()->GetStack().size() : 1;
}

void MenuState::onPop()
{
	MenuManager& manager = MenuManager::getInstance();
	if (pushDepth == 1)
	{
		// The closing animation needs both manager settings; with either off the widgets vanish at
		// once.
		const bool animate = manager.getAnimateWidgetHiding() && manager.isHideAnimationOn();
		for (int i = 0; i < manager.getWidgetCount(); ++i)
			if (MenuWidget* widget = manager.getWidget(i); widget != nullptr && widget->isShown() && widget->canClose())
				widget->hide(animate);
	}
	pushDepth = 0;
}

void MenuState::onActivate()
{
	MenuManager& manager = MenuManager::getInstance();
	for (int i = 0; i < manager.getWidgetCount(); ++i)
	{
		MenuWidget* widget = manager.getWidget(i);
		if (widget == nullptr || !widget->isShown())
			continue;
		// A widget shared with the previous screen stays up and gets its buttons back. For a
		// foreign one, a dialog only turns the buttons off, while a full screen hides it unless
		// canClose() refuses.
		if (hasWidget(i))
			widget->enableButtons();
		else if (keepsOtherWidgets())
			widget->disableButtons();
		else if (widget->canClose())
			widget->hide(manager.getAnimateWidgetHiding());
	}
	// Widgets already on screen are skipped, so a shared panel does not replay its "show"
	// animation on each change of menu.
	for (int index : widgets)
		if (MenuWidget* widget = manager.getWidget(index); widget != nullptr && !widget->isShown())
			widget->show();
}

void MenuState::OnEvent(RenderFX::Event& event)
{
	MenuManager& manager = MenuManager::getInstance();
	// A roll-over onto a button takes the focus and counts as handled, but the widgets still see
	// it first (their roll-over sounds and cursor capture).
	const bool ontoButton = event.type == RenderFX::EVENT_ROLL_OVER && event.targetName != nullptr
		&& std::strncmp(event.targetName, "btn", 3) == 0;
	// getEventPath() also fills event.path, so the widgets below find it already built.
	if (ontoButton && GetOwner() != nullptr)
		GetOwner()->SetFocus(MenuWidget::getEventPath(event), 0);
	for (int index : widgets)
	{
		// Tested before each widget, so the first one to handle the event ends the round, and an
		// event that arrives handled reaches none.
		if (event.handled)
			break;
		if (MenuWidget* widget = manager.getWidget(index); widget != nullptr && widget->isShown())
			widget->onEvent(event);
	}
	if (ontoButton)
		event.handled = true;
	if (event.handled)
		manager.countHandledEvent();
}

void MenuState::refresh()
{
	MenuManager& manager = MenuManager::getInstance();
	for (int index : widgets)
		if (MenuWidget* widget = manager.getWidget(index))
			widget->refresh();
}

bool MenuState::onWidgetEvent(MenuWidget*, int)
{
	return false;
}

void MenuState::setDialogText(int textId)
{
	// States without a dialog widget return null here; the cast then gives null and the call does
	// nothing.
	if (auto* dialog = dynamic_cast<WidgetConfirm*>(getDialogWidget()))
		dialog->setMessageId(textId);
}

void MenuState::setDialogAmount(int amount)
{
	if (auto* dialog = dynamic_cast<WidgetConfirm*>(MenuManager::getInstance().getWidget(kPriceDialogWidget)))
		dialog->setPrice(amount);
}

bool MenuState::hasWidget(int index) const
{
	return std::find(widgets.begin(), widgets.end(), index) != widgets.end();
}

void MenuState::removeWidget(int index)
{
	// The order of the remaining indexes is kept, which matters because widgets are shown and
	// offered events in that order.
	const auto at = std::find(widgets.begin(), widgets.end(), index);
	if (at != widgets.end())
		widgets.erase(at);
}
