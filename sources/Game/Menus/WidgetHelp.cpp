/*
 * Writes the help text for a stored id, where -1 leaves the field untouched, and moves the icon at
 * once.
 */
#include "Game/Menus/WidgetHelp.h"

#include "Game/Menus/MenuManager.h"

void WidgetHelp::refresh()
{
	if (textId != -1)
		MenuManager::getInstance().setFieldText("widgetHelp.text", MenuManager::getInstance().getString(textId), true, false);
}

void WidgetHelp::setIcon(const char* label)
{
	if (clip != nullptr && label != nullptr)
		movie->GotoFrame("widgetHelp.icon", label, false);
}
