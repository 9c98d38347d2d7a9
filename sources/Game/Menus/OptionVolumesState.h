#ifndef GAME_MENUS_OPTIONVOLUMESSTATE_H
#define GAME_MENUS_OPTIONVOLUMESSTATE_H

#include "Game/Menus/OptionMenuState.h"

//! The volumes and music playlist tab: the volumes widget (7) steps through the playlists, none
//! (-2), all songs (-1) and the device library's playlists, wrapping at both ends.
class OptionVolumesState : public OptionMenuState
{
public:
	static constexpr int kVolumesWidget = 7;

	explicit OptionVolumesState(const char* name = "OptionVolumes") : OptionMenuState(name)
	{
		addWidget(kVolumesWidget);
	}

	int getTabIndex() const override { return 0; }
	//! Reads the selected playlist, gives it to the volumes widget and takes that widget.
	void onActivate() override;
	//! Code 1: the previous playlist, code 2: the next one.
	bool onWidgetEvent(MenuWidget* widget, int code) override;

	int getPlaylist() const { return playlist; }

protected:
	int playlist = -2;
};

#endif
