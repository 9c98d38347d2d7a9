/*
 * Supplies the dialog widget that DialogState claims, watches and releases.
 */
#include "Game/Menus/ConfirmState.h"

#include "Game/Menus/MenuManager.h"

MenuWidget* ConfirmState::getDialogWidget() const
{
	return MenuManager::getInstance().getWidget(kDialogWidget);
}
