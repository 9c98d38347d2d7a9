#ifndef GAME_MENUS_WIDGETTUTORIAL_H
#define GAME_MENUS_WIDGETTUTORIAL_H

#include <string>

#include "Game/Menus/MenuWidget.h"

//! The tutorial box (widget 23): a title and a body the finger can drag through 25 steps when
//! the body is taller than the 75-pixel box; "btnClose" reports code 1.
class WidgetTutorial : public MenuWidget
{
public:
	static constexpr int kBoxHeight = 75;
	static constexpr int kLastStep = 24;

	explicit WidgetTutorial(RenderFX* movie) : WidgetTutorial(movie, "widgetTutorial", kBoxHeight) {}

	void show() override;
	void onEvent(RenderFX::Event& event) override;
	void refresh() override;

	//! A finger is down on the box; the manager then keeps its touch from the HUD.
	bool isDragging() const { return dragging; }
	int getStep() const { return step; }
	int getBoxHeight() const { return boxHeight; }
	//! The body's height as the movie laid it out at the last refresh, pixels.
	int getBodyHeight() const { return bodyHeight; }

protected:
	WidgetTutorial(RenderFX* movie, const char* clipName, int boxHeight);

	//! The clip's name joined to suffix.
	std::string fieldPath(const char* suffix) const;

private:
	void endDrag();

	std::string clipName;
	int anchor = -1;
	int step = 0;
	int dragStart = 0;
	int boxHeight;
	bool dragging = false;
	int bodyHeight = 0;
};

#endif
