#ifndef GAME_MENUS_INFOHELPSTATE_H
#define GAME_MENUS_INFOHELPSTATE_H

#include "Game/Menus/InfoMenuState.h"

//! The help pages tab: 13 pages over 8 topics, each page a text and a picture.
class InfoHelpState : public InfoMenuState
{
public:
	explicit InfoHelpState(const char* name = "InfoHelp") : InfoMenuState(name)
	{
		addWidget(18);
		addWidget(15);
		addWidget(13);
		if (helpPageCount == 0)
			helpPageCount = 13;
	}

	int getTabIndex() const override { return 2; }

	//! The arrows get the pages at page 0 (kept when back from the share question).
	void onActivate() override;
	//! A page turned or counted by the arrows shows that page.
	bool onWidgetEvent(MenuWidget* widget, int code) override;

	//! Shows page (0-based): its topic's title and its text and picture.
	void showPage(int page);
	//! The text id of a page, with its topic's title; false past the last topic.
	static bool pageText(int page, int& titleId, int& textId);
	//! The frame of the help widget that pictures a page's text ("empty" for none).
	static const char* pictureOf(int textId);

	//! The count of help pages, set once by the first help state.
	static int helpPageCount;
};

#endif
