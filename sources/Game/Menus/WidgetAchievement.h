#ifndef GAME_MENUS_WIDGETACHIEVEMENT_H
#define GAME_MENUS_WIDGETACHIEVEMENT_H

#include "Game/Menus/MenuWidget.h"

//! The pop-up of a reached achievement (widget 10); a change of menu never takes it down.
class WidgetAchievement : public MenuWidget
{
public:
	explicit WidgetAchievement(RenderFX* movie) : MenuWidget(movie, "widgetAchievement") {}

	bool canClose() override { return false; }
	void refresh() override;
	//! The icon to that label, stopped.
	void setIcon(const char* label);
	void setNameId(int id) { nameId = id; }
	int getNameId() const { return nameId; }

private:
	int nameId = -1;
};

#endif
