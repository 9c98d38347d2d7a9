#ifndef GAME_MENUS_INFOSTATISTICSSTATE_H
#define GAME_MENUS_INFOSTATISTICSSTATE_H

#include "Game/Menus/InfoMenuState.h"

//! The statistics tab.
class InfoStatisticsState : public InfoMenuState
{
public:
	explicit InfoStatisticsState(const char* name = "InfoStatistics") : InfoMenuState(name)
	{
		addWidget(12);
	}

	int getTabIndex() const override { return 1; }

	//! "UpdateStatistics": the list moves on by a row.
	void OnFSCommand(const char* command, const char* arguments) override;

protected:
	bool fsCommandPending = true;
};

#endif
