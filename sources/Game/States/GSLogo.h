#ifndef GAME_STATES_GSLOGO_H
#define GAME_STATES_GSLOGO_H

#include <cstdint>

#include "StateMachine/State.h"

//! The first state: plays the maker's logo movie (the frame step waits while it plays), then shows
//! the disclaimer for 5 s and changes to the loading state.
class GSLogo : public State
{
public:
	static constexpr const char* kMovie = "../ologo.m4v";
	static constexpr std::uint32_t kDisclaimerMs = 5001;
	static constexpr int kDisclaimerField = 18;
	static constexpr int kDisclaimerText = 24580;

	void Enter(StateMachine& machine) override;
	void Exit(StateMachine& machine) override;
	void Update(StateMachine& machine) override;
};

//! Game time of the logo state's first update (0 = not yet); never reset, so a second logo state
//! skips the disclaimer once it has been shown long enough.
extern std::uint32_t gDisclaimerStart;

#endif
