#ifndef GAME_STATES_PLAYFREEZE_H
#define GAME_STATES_PLAYFREEZE_H

//! The steps the dialog states over play share: freezing play on enter, giving it back on exit,
//! and the interface sounds they play (heard by the tests through the call recorder).
class PlayFreeze
{
public:
	//! Drops every touch held, pauses the scripts and hides the HUD.
	static void freeze();
	//! Shows the HUD texts, re-applies the HUD layout and resumes the scripts.
	static void giveBack();
	//! One fire-and-forget sound; the sound manager is made when missing.
	static void playSound(int id);
	//! Drops every touch the application's touch handler holds.
	static void resetTouches();
	//! A shop over play: the player stops, play freezes and the menu opens with the camera's drag
	//! zone off (it covers the screen, so the menu's buttons must not turn the camera).
	static void openShop(const char* menu);
	//! The shop's menu has popped the state: play and the drag zone come back.
	static void closeShop();
};

#endif
