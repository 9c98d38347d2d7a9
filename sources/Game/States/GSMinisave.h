#ifndef GAME_STATES_GSMINISAVE_H
#define GAME_STATES_GSMINISAVE_H

#include <cstdint>

#include "StateMachine/State.h"

//! The checkpoint restart: pushed by the HUD's restart button, it pauses play, hides the HUD and
//! asks the "Minisave" question. No returns to play; yes restores the mission checkpoint, starts
//! the black-out and leaves two frames later. The state pops itself.
class GSMinisave : public State
{
public:
	enum E_PHASE : std::int32_t
	{
		EP_WAITING = 0,
		EP_SETTLING = 1,
		EP_LEAVING = 2,
		EP_DONE = 3
	};

	//! The menu state that asks, its question and the answers' sounds.
	static constexpr const char* kMenuName = "Minisave";
	static constexpr int kQuestionText = 12455;
	static constexpr int kNoSound = 93;
	static constexpr int kYesSound = 96;

	GSMinisave() = default;
	~GSMinisave() override = default;

	void Enter(StateMachine& machine) override;
	void Exit(StateMachine& machine) override;
	void Update(StateMachine& machine) override;

	std::int32_t getPhase() const { return phase; }
	std::int32_t getTimer() const { return timer; }
	std::int32_t getSavedMenuDepth() const { return savedMenuDepth; }

private:
	std::int32_t phase = EP_WAITING;
	std::int32_t timer = 0;
	std::int32_t savedMenuDepth = 0;
};

#endif
