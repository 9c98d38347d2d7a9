#ifndef GAME_MENUS_WIDGETGAMESETTING_H
#define GAME_MENUS_WIDGETGAMESETTING_H

#include "Game/Menus/MenuWidget.h"

//! One game setting (widget 28): a title, a value with left and right buttons and an OK button.
//! What the value means is the owning state's; the widget reports 1 OK, 2 left, 3 right.
class WidgetGameSetting : public MenuWidget
{
public:
	explicit WidgetGameSetting(RenderFX* movie) : MenuWidget(movie, "widgetGameSetting") {}

	void onEvent(RenderFX::Event& event) override;
	void refresh() override;

	void setTitleId(int id) { titleId = id; }
	void setValueId(int id) { valueId = id; }
	int getTitleId() const { return titleId; }
	int getValueId() const { return valueId; }
	//! A value that is no string of the tables: the value id becomes -1.
	void setValueText(const char* text);
	//! Nothing for no text.
	void setTitleText(const char* text);
	//! Showing the OK button also gives it its text.
	void showOkButton(bool visible);
	//! The left and right buttons, the value and its background together.
	void showSelector(bool visible);

private:
	int titleId = -1;
	int valueId = -1;
};

#endif
