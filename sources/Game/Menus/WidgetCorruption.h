#ifndef GAME_MENUS_WIDGETCORRUPTION_H
#define GAME_MENUS_WIDGETCORRUPTION_H

#include "Game/Menus/MenuWidget.h"

//! The bribe panel (widget 5): the wanted level as badges, the price of one badge and the button
//! that pays it.
class WidgetCorruption : public MenuWidget
{
public:
	static constexpr int kPricePerBadge = 5000;

	explicit WidgetCorruption(RenderFX* movie) : MenuWidget(movie, "widgetCorruption") {}

	void setWantedLevel(int level) { wantedLevel = level; }
	int getWantedLevel() const { return wantedLevel; }

	//! The badges on the level's frame; at level 0 only the level-0 line, else the price lines with
	//! the button enabled when the player can pay one badge.
	void refresh() override;
	//! The button stays off when there is nothing to bribe away or the player cannot pay.
	void enableButtons() override;
	//! A release of "btnCorrupt" reports code 1.
	void onEvent(RenderFX::Event& event) override;

private:
	void applyButtonRule();

	int wantedLevel = 0;
};

#endif
