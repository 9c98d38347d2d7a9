#ifndef GAME_STATES_GSSPLASH_H
#define GAME_STATES_GSSPLASH_H

#include "StateMachine/State.h"

class ASprite;

//! Waits on the splash picture, with a blinking prompt, for a touch anywhere on the screen, then
//! enters the world.
class GSSplash : public State
{
public:
	static constexpr int kStartSound = 96;
	static constexpr int kMusicStream = 13;

	~GSSplash() override;
	void Enter(StateMachine& machine) override;
	void Exit(StateMachine& machine) override;
	void Update(StateMachine& machine) override;
	void Render(StateMachine& machine) override;

private:
	ASprite* sprite = nullptr;
};

#endif
