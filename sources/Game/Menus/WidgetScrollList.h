#ifndef GAME_MENUS_WIDGETSCROLLLIST_H
#define GAME_MENUS_WIDGETSCROLLLIST_H

#include "Game/Menus/MenuWidget.h"

//! What the three endless lists share: a scroll clip whose frames shift the rows by 0 to one row
//! height minus one pixel and which, played, asks the owner once a row to advance the texts; a
//! sequence of positions (the entries, then a gap of blank positions) that the rows cycle
//! through; and dragging the rows with a finger on the scroll button.
class WidgetScrollList : public MenuWidget
{
public:
	//! Only while the scroll clip plays: with skip one extra step, then the rows refresh and the
	//! first position moves on by one.
	void advance(bool skip);
	void disableButtons() override;

	//! The position the next advance shows at the top.
	int getFirstPosition() const { return first; }
	//! Entries plus gap (the about lines: the range's length).
	virtual int getSequenceLength() const = 0;
	int getRowHeight() const { return rowHeight; }
	vecta::character* getScrollClip() const { return scrollClip; }

protected:
	WidgetScrollList(RenderFX* movie, const char* clipName, const char* scrollButton, int rowHeight);

	//! Whether the sequence has anything to show; without, every position is 0.
	virtual bool hasEntries() const = 0;
	//! p brought into 0 .. n - 1 (0 without entries).
	int reduce(int p) const;
	//! Frame 0, playing.
	void restartScroll();
	//! The drag arithmetic for an event on the scroll button (handled, cursor captured); false
	//! when the event is not on this list's scroll button.
	bool dragEvent(RenderFX::Event& event);
	//! A release without a drag (the about lines' links); nothing by default.
	virtual void onTap(RenderFX::Event& event) { (void)event; }
	int first = 0;
	int anchor = -1;
	int dragStart = 0;
	int storedFrame = 0;
	vecta::character* scrollClip = nullptr;
	bool dragged = false;

private:
	//! The event's y in the movie, in pixels.
	static float movieY(const RenderFX::Event& event);
	void endDrag(bool focusOut);

	const char* scrollButton;
	int rowHeight;
};

#endif
