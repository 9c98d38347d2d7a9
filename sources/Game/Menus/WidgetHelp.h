#ifndef GAME_MENUS_WIDGETHELP_H
#define GAME_MENUS_WIDGETHELP_H

#include "Game/Menus/MenuWidget.h"

//! A help page's text and icon (widget 13).
class WidgetHelp : public MenuWidget
{
public:
	explicit WidgetHelp(RenderFX* movie) : MenuWidget(movie, "widgetHelp") {}

	void refresh() override;
	//! The icon to that label, stopped.
	void setIcon(const char* label);
	void setTextId(int id) { textId = id; }
	int getTextId() const { return textId; }

private:
	int textId = -1;
};

#endif
