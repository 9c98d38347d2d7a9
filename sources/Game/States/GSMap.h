#ifndef GAME_STATES_GSMAP_H
#define GAME_STATES_GSMAP_H

#include "Game/States/IFlowPhase.h"
#include "StateMachine/State.h"

//! The pause screen over play: fades the 3D view to black, opens the "Map" menu, and fades back
//! once that menu (and every menu pushed over it) has closed. While it is up the scripts are
//! paused, the HUD is hidden and takes no touches, and the pause loop (sound 12) plays.
class GSMap : public State, public IFlowPhase
{
public:
	enum E_PHASE
	{
		EP_FADE_OUT = 0,
		EP_MENU = 1,
		EP_FADE_IN = 2
	};
	static constexpr int kFadeOutMs = 150;
	static constexpr int kFadeInMs = 350;
	static constexpr int kPauseLoopSound = 12;
	//! The HUD text slots whose texts the map hides and gives back.
	static constexpr int kSavedSlots[2] = {9, 10};

	GSMap();
	void Enter(StateMachine& machine) override;
	void Exit(StateMachine& machine) override;
	void Update(StateMachine& machine) override;
	//! The black fade over the view; nothing while the menu is open.
	void RenderOverlay(StateMachine& machine) override;

	//! The fade's alpha now (0 to 255); 0 in the menu phase.
	int getFadeAlpha() const;
	int getFlowPhase() const override { return phase; }
	int getFlowTimeLeft() const override { return timeLeft; }

	//! Whether every closing of the map skips its fade, until set again.
	static void SetSkipFade(bool skip) { skipFade = skip; }
	static bool GetSkipFade() { return skipFade; }
	//! Only the next closing of the map skips its fade.
	static void SkipNextFade() { skipNextFade = true; }
	static bool GetSkipNextFade() { return skipNextFade; }
	//! Forgets the texts saved from slots 9 and 10 (a new game, a test).
	static void ForgetSavedTexts();

private:
	void endFadeOut();
	void endMenu();

	int phase = 0;
	int timeLeft = 0;
	int fadeLength = 0;
	int menuDepth = 0;

	static bool skipFade;
	static bool skipNextFade;
	struct SSavedText
	{
		int id = -1;
		bool saved = false;
	};
	static SSavedText savedTexts[2];
};

#endif
