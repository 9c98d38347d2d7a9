#ifndef GAME_STATES_GSCARREPAIR_H
#define GAME_STATES_GSCARREPAIR_H

#include <cstdint>

#include "Game/Menus/DialogQuestion.h"
#include "Game/States/IFlowPhase.h"
#include "StateMachine/State.h"

class Vehicle;

//! The repair offer at a garage, over the frozen game: the dialog "CarRepair" asks for the
//! service price. Accepted, the price is paid and the screen fades to black (phase 1), stays black
//! while the vehicle is mended (phase 2) and fades back (phase 3); declined, it leaves at once.
class GSCarRepair : public State, public IFlowPhase
{
public:
	static constexpr const char* kMenu = "CarRepair";
	static constexpr int kQuestionText = 12323;
	static constexpr int kSoundNo = 93;
	static constexpr int kSoundYes = 96;
	static constexpr int kSoundRepaired = 98;
	static constexpr int kFadeMs = 500;
	static constexpr int kBlackMs = 2000;

	void Enter(StateMachine& machine) override;
	void Exit(StateMachine& machine) override;
	void Update(StateMachine& machine) override;
	void RenderOverlay(StateMachine& machine) override;

	//! 0 asking, 1 fading out, 2 black, 3 fading in.
	std::int32_t getPhase() const { return phase; }
	//! What is left of the phase, in ms.
	std::int32_t getTimeLeft() const { return timeLeft; }
	int getFlowPhase() const override { return phase; }
	int getFlowTimeLeft() const override { return timeLeft; }
	//! The black overlay's alpha for the phase and time left, clamped to 0..255.
	int getFadeAlpha() const;

private:
	//! The vehicle of enter while the player still has it as his vehicle, else null.
	Vehicle* liveVehicle();
	void mend(Vehicle& mended);

	std::int32_t phase = 0;
	std::int32_t fadeLength = kFadeMs;
	std::int32_t timeLeft = 0;
	int menuDepthAtEnter = 0;
	Vehicle* vehicle = nullptr;
	DialogQuestion question{kMenu};
};

#endif
