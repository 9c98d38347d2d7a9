#ifndef GAME_MENUS_WIDGETTITLE_H
#define GAME_MENUS_WIDGETTITLE_H

#include "Game/Menus/MenuWidget.h"

//! The page title (widget 15) and its icon.
class WidgetTitle : public MenuWidget
{
public:
	explicit WidgetTitle(RenderFX* movie) : MenuWidget(movie, "widgetTitle") {}

	void refresh() override;
	//! The icon to that label, or to frame 0 without one; stopped.
	void setIcon(const char* label);
	void setTextId(int id) { textId = id; }
	int getTextId() const { return textId; }

private:
	int textId = -1;
};

#endif
