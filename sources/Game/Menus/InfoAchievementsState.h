#ifndef GAME_MENUS_INFOACHIEVEMENTSSTATE_H
#define GAME_MENUS_INFOACHIEVEMENTSSTATE_H

#include "Game/Menus/InfoMenuState.h"

//! The achievement list tab: one page per category (story, discovery, performance).
class InfoAchievementsState : public InfoMenuState
{
public:
	static constexpr int kCategoryCount = 3;

	explicit InfoAchievementsState(const char* name = "InfoAchievements") : InfoMenuState(name)
	{
		addWidget(11);
		addWidget(18);
		addWidget(15);
	}

	int getTabIndex() const override { return 0; }

	//! The arrows get a page per category at page 0 (kept when back from the share question).
	void onActivate() override;
	//! The title's icon goes back to its first frame.
	void onDeactivate() override;
	//! A page turned or counted by the arrows shows that category.
	bool onWidgetEvent(MenuWidget* widget, int code) override;
	//! "UpdateAchievements": the list moves on by a row.
	void OnFSCommand(const char* command, const char* arguments) override;

	//! The category's title id and the title widget's frame for it; false outside the three.
	static bool category(int page, int& titleId, const char*& label);

protected:
	bool fsCommandPending = true;
};

#endif
