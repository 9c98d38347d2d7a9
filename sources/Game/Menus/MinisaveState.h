#ifndef GAME_MENUS_MINISAVESTATE_H
#define GAME_MENUS_MINISAVESTATE_H

#include "Game/Menus/ConfirmState.h"

//! The question whether to restart from the mission checkpoint.
class MinisaveState : public ConfirmState
{
public:
	explicit MinisaveState(const char* name = "Minisave") : ConfirmState(name) {}
};

#endif
