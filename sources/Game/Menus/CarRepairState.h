#ifndef GAME_MENUS_CARREPAIRSTATE_H
#define GAME_MENUS_CARREPAIRSTATE_H

#include "Game/Menus/PriceDialogState.h"

//! The price dialog that pays for a repair.
class CarRepairState : public PriceDialogState
{
public:
	explicit CarRepairState(const char* name = "CarRepair") : PriceDialogState(name) {}
};

#endif
