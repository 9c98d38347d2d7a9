#ifndef GAME_STATES_IFLOWPHASE_H
#define GAME_STATES_IFLOWPHASE_H

//! A game-flow state that runs through timed phases (a fade, a dialog, an animation). The flow
//! trace writes its phase and time left whatever state it is; a state without phases leaves both out.
class IFlowPhase
{
public:
	virtual ~IFlowPhase() = default;
	//! The state's own phase number.
	virtual int getFlowPhase() const = 0;
	//! Milliseconds left in the current phase (0 or less once it has run out).
	virtual int getFlowTimeLeft() const = 0;
};

#endif
