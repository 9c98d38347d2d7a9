#ifndef GAME_MENUS_ACHIEVEMENTSTATE_H
#define GAME_MENUS_ACHIEVEMENTSTATE_H

#include "Game/Menus/MenuState.h"

//! The pop-up of a reached achievement.
class AchievementState : public MenuState
{
public:
	explicit AchievementState(const char* name = "Achievement") : MenuState(name)
	{
		addWidget(10);
	}

	//! Sound 105 and 5000 ms on the screen.
	void onPush() override;
	//! Pops itself silently once its time is up.
	void update(int milliseconds) override;

protected:
	int displayTimeLeft = 0; //!< ms
};

#endif
