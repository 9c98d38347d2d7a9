#ifndef GAME_MENUS_INFOABOUTSTATE_H
#define GAME_MENUS_INFOABOUTSTATE_H

#include "Game/Menus/InfoMenuState.h"

//! The about pages tab: the scrolling about lines, their links, and in Korean the age chart.
class InfoAboutState : public InfoMenuState
{
public:
	static constexpr int kPageCount = 2;

	explicit InfoAboutState(const char* name = "InfoAbout") : InfoMenuState(name)
	{
		addWidget(14);
		addWidget(18);
	}

	int getTabIndex() const override { return 3; }

	//! The chart in Korean, the arrows at page 0 of 2, and the lines.
	void onActivate() override;
	//! The chart goes.
	void onDeactivate() override;
	//! A page turn shows the lines again; a link asks before leaving for it.
	bool onWidgetEvent(MenuWidget* widget, int code) override;
	//! Opens the link once it is answered yes.
	void update(int milliseconds) override;
	//! "UpdateAbout": the lines move on by a row.
	void OnFSCommand(const char* command, const char* arguments) override;

protected:
	DialogQuestion linkQuestion;
	bool fsCommandPending = true;
};

#endif
