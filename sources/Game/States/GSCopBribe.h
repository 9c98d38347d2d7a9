#ifndef GAME_STATES_GSCOPBRIBE_H
#define GAME_STATES_GSCOPBRIBE_H

#include <cstdint>

#include "Game/Menus/DialogQuestion.h"
#include "StateMachine/State.h"

//! The offer to pay the police after an arrest, over the frozen game: the dialog "CopBribe" asks
//! the worth of the player's weapons. Paid, he keeps them; refused, he keeps inventory index 1
//! only and loses his armour. It pops itself at the first update after the dialog closed.
class GSCopBribe : public State
{
public:
	static constexpr const char* kMenu = "CopBribe";
	static constexpr int kQuestionText = 12400;
	static constexpr int kSoundNo = 93;
	static constexpr int kSoundYes = 96;
	//! The weapon kept (and selected) either way.
	static constexpr int kKeptWeapon = 1;

	void Enter(StateMachine& machine) override;
	void Exit(StateMachine& machine) override;
	void Update(StateMachine& machine) override;

	std::int32_t getBribePrice() const { return bribePrice; }

private:
	std::int32_t bribePrice = 0;
	int menuDepthAtEnter = 0;
	DialogQuestion question{kMenu};
};

#endif
