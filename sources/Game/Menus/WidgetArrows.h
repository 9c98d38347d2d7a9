#ifndef GAME_MENUS_WIDGETARROWS_H
#define GAME_MENUS_WIDGETARROWS_H

#include "Game/Menus/MenuWidget.h"

//! The page arrows with their "page/count" text (widget 18); the arrows show only with more
//! than one page.
class WidgetArrows : public MenuWidget
{
public:
	explicit WidgetArrows(RenderFX* movie) : MenuWidget(movie, "widgetArrows") {}

	//! A new count keeps a page above 0 (lowered into range) and otherwise takes page (0 when
	//! forced or out of range); the owner hears code 2 when forced or the count changed.
	void setPageCount(int count, int page, bool force);
	//! One page back or on, wrapping; the caller refreshes and reports.
	void step(bool backwards);
	void resetPage() { currentPage = 0; }
	int getPage() const { return currentPage; }
	int getPageCount() const { return pageCount; }

	void onEvent(RenderFX::Event& event) override;
	void refresh() override;

private:
	int pageCount = 0;
	int currentPage = 0;
};

#endif
