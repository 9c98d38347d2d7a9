#ifndef GAME_STATES_GSLOADING_H
#define GAME_STATES_GSLOADING_H

#include "StateMachine/State.h"

class ASprite;

//! Loads the level one loader step per frame over the splash picture with a percentage, then
//! changes to the splash state. Here the save file is read and the world-loaded flag is cleared
//! and set around the load.
class GSLoading : public State
{
public:
	static constexpr int kLastStep = 16;

	~GSLoading() override;
	void Enter(StateMachine& machine) override;
	void Exit(StateMachine& machine) override;
	void Update(StateMachine& machine) override;
	void Render(StateMachine& machine) override;

	int GetStep() const { return step; }
	//! The percentage shown, never above 100.
	int GetShownProgress() const;

private:
	ASprite* sprite = nullptr;
	int step = 0;
	int progress = 0;
};

#endif
