/*
 * Claims the dialog widget while active and turns its button press into a stored answer.
 */
#include "Game/Menus/DialogState.h"

#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetConfirm.h"

void DialogState::onActivate()
{
	MenuState::onActivate();
	if (MenuWidget* dialog = getDialogWidget())
		dialog->setOwner(this);
	MenuManager::getInstance().clearFocus();
	// Until a yes press arrives, the answer reads as "no".
	answer = false;
}

void DialogState::onDeactivate()
{
	MenuWidget* dialog = getDialogWidget();
	if (dialog != nullptr && dialog->getOwner() == this)
		dialog->setOwner(nullptr);
}

bool DialogState::onWidgetEvent(MenuWidget* widget, int code)
{
	if (widget == nullptr || widget != getDialogWidget() || code != 1)
		return false;
	const auto* confirm = dynamic_cast<const WidgetConfirm*>(widget);
	// Stored before the pop, and onDeactivate leaves it alone, so the opener can read it
	// afterwards.
	answer = confirm != nullptr && confirm->getPressedButton() == WidgetConfirm::BUTTON_YES;
	MenuManager::getInstance().popMenu(true);
	return true;
}
