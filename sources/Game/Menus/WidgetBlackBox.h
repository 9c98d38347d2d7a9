#ifndef GAME_MENUS_WIDGETBLACKBOX_H
#define GAME_MENUS_WIDGETBLACKBOX_H

#include "Game/Menus/MenuWidget.h"

//! The dark backdrop of the panel menus (widget 29), thin or wide.
class WidgetBlackBox : public MenuWidget
{
public:
	explicit WidgetBlackBox(RenderFX* movie) : MenuWidget(movie, "widgetBlackBox") {}

	//! Only while shown and when the form changes: 1 plays "wide", 0 "thin"; other forms are only
	//! stored.
	void setWidth(int form);
	int getWidth() const { return width; }

private:
	int width = 0;
};

#endif
