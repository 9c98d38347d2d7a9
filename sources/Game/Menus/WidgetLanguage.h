#ifndef GAME_MENUS_WIDGETLANGUAGE_H
#define GAME_MENUS_WIDGETLANGUAGE_H

#include "Game/Menus/MenuWidget.h"

//! The language tab (widget 9): the eight text languages stepped with the left and right buttons;
//! OK makes the shown one current, reloads the fonts when Asian text is involved and saves.
class WidgetLanguage : public MenuWidget
{
public:
	static constexpr int kLanguageCount = 8;

	explicit WidgetLanguage(RenderFX* movie) : MenuWidget(movie, "widgetLanguage") {}

	//! The base; the shown language becomes the current one.
	void show() override;
	void onEvent(RenderFX::Event& event) override;
	void refresh() override;

	int getSelectedLanguage() const { return selected; }

private:
	void applySelected();

	int selected = 0;
};

#endif
