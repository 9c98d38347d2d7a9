#ifndef GAME_MENUS_WIDGETOBJECTIVE_H
#define GAME_MENUS_WIDGETOBJECTIVE_H

#include "Game/Menus/MenuWidget.h"

//! The pause map's fold-out tab with the current objective (widget 2).
class WidgetObjective : public MenuWidget
{
public:
	static constexpr int kTabText = 4157;

	explicit WidgetObjective(RenderFX* movie) : MenuWidget(movie, "widgetObjective") {}

	//! The base, then the clip, the tab button and the arrow at the open flag's labels.
	void show() override;
	//! A release of "btnObjective" folds the tab open or shut.
	void onEvent(RenderFX::Event& event) override;
	void refresh() override;

	//! -1: the field keeps what it shows.
	void setObjectiveText(int textId) { objectiveText = textId; }
	int getObjectiveText() const { return objectiveText; }
	bool isOpen() const { return open; }

private:
	void showOpenState();

	int objectiveText = -1;
	bool open = false;
};

#endif
