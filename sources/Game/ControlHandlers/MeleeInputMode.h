#ifndef GAME_CONTROLHANDLERS_MELEEINPUTMODE_H
#define GAME_CONTROLHANDLERS_MELEEINPUTMODE_H

#include "Game/ControlHandlers/InputMode.h"

//! The fist-fight developer's mode (debug keys only): 1 spawns an opponent and remembers it,
//! 2 spawns another kind, 3 sends the remembered one to the player.
class MeleeInputMode : public InputMode
{
public:
	static constexpr int kArrivalRadiusSq = 10000;

	MeleeInputMode() : InputMode("Melee") {}

	void handleKey(int key, bool pressed) override;
	LevelObject* getOpponent() const { return opponent; }

private:
	LevelObject* opponent = nullptr;
};

#endif
