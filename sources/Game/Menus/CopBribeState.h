#ifndef GAME_MENUS_COPBRIBESTATE_H
#define GAME_MENUS_COPBRIBESTATE_H

#include "Game/Menus/PriceDialogState.h"

//! The price dialog that pays to lose the wanted level.
class CopBribeState : public PriceDialogState
{
public:
	explicit CopBribeState(const char* name = "CopBribe") : PriceDialogState(name) {}
};

#endif
