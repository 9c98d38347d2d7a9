#ifndef GAME_STATES_GSTESTFILL_H
#define GAME_STATES_GSTESTFILL_H

#include <cstdint>

#include "StateMachine/State.h"

//! A first state for runs without the start-up states: fills the whole render target with one
//! colour in the 2D pass, so a saved frame shows that the frame loop draws.
class GSTestFill : public State
{
public:
	//! The fill colour, 0xAARRGGBB.
	static constexpr std::uint32_t kFillColorARGB = 0xFF2A7FD4;

	void Enter(StateMachine& machine) override {}
	void Exit(StateMachine& machine) override {}
	void Update(StateMachine& machine) override { ++updates; }
	void RenderOverlay(StateMachine& machine) override;

	int GetUpdateCount() const { return updates; }

private:
	int updates = 0;
};

#endif
