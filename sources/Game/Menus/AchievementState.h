#ifndef GAME_MENUS_ACHIEVEMENTSTATE_H
#define GAME_MENUS_ACHIEVEMENTSTATE_H

#include "Game/Menus/MenuState.h"

//! The pop-up of a reached achievement.
class AchievementState : public MenuState
{
public:
	static constexpr int kDisplayMs = 5000;

	explicit AchievementState(const char* name = "Achievement") : MenuState(name)
	{
		addWidget(10);
	}

	//! Sound 105 and 5000 ms on the screen.
	void onPush() override;
	void onActivate() override;
	void onDeactivate() override;
	//! Pops itself silently once its time is up, or at once when play needs the screen: a HUD
	//! message, a cut-scene, or a mission neither idle nor running.
	void update(int milliseconds) override;

	int getDisplayTimeLeft() const { return displayTimeLeft; }

	//! Something over play that the pop-up must not cover.
	static bool playNeedsTheScreen();

protected:
	int displayTimeLeft = 0; //!< ms
};

#endif
