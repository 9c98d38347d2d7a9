#ifndef GAME_MENUS_WIDGETMAPLEGEND_H
#define GAME_MENUS_WIDGETMAPLEGEND_H

#include "Game/Menus/MenuWidget.h"

//! The pause map's fold-out tab naming the map's symbols (widget 4).
class WidgetMapLegend : public MenuWidget
{
public:
	static constexpr int kLineCount = 8;
	static constexpr int kTabText = 4188;

	explicit WidgetMapLegend(RenderFX* movie) : MenuWidget(movie, "widgetMapLegend") {}

	//! The base, then the clip and the tab button at the open flag's label.
	void show() override;
	//! A release of "btnLegend" folds the tab open or shut.
	void onEvent(RenderFX::Event& event) override;
	void refresh() override;

	//! Line index's text id (-1 leaves the line as it is); an index outside the lines is refused.
	void setLineText(int line, int textId);
	int getLineText(int line) const { return line >= 0 && line < kLineCount ? lines[line] : -1; }
	bool isOpen() const { return open; }

private:
	int lines[kLineCount] = {4198, 4197, 4190, 4192, 4193, 4196, 4195, 4194};
	bool open = false;
};

#endif
