/*
 * Writes the title text, or leaves the field alone while the id is -1, and puts the icon on a
 * stopped frame.
 */
#include "Game/Menus/WidgetTitle.h"

#include "Game/Menus/MenuManager.h"

void WidgetTitle::refresh()
{
	if (textId != -1)
		MenuManager::getInstance().setFieldText("widgetTitle.text", MenuManager::getInstance().getString(textId), true, false);
}

void WidgetTitle::setIcon(const char* label)
{
	if (clip == nullptr)
		return;
	if (label != nullptr && label[0] != '\0')
		movie->GotoFrame("widgetTitle.icon", label, false);
	else
		movie->GotoFrame("widgetTitle.icon", 0, false);
}
