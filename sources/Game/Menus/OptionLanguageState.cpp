/*
 * Activates like the other option tabs, then claims the language widget, so that its reports come
 * to this state.
 */
#include "Game/Menus/OptionLanguageState.h"

#include "Game/Menus/MenuManager.h"
#include "Game/Menus/MenuWidget.h"

void OptionLanguageState::onActivate()
{
	OptionMenuState::onActivate();
	if (MenuWidget* language = MenuManager::getInstance().getWidget(kLanguageWidget))
		language->setOwner(this);
}
