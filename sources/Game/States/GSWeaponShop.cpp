/*
 * Hands entering and leaving to PlayFreeze; Update has nothing to do meanwhile.
 */
#include "Game/States/GSWeaponShop.h"

#include "Game/States/PlayFreeze.h"

void GSWeaponShop::Enter(StateMachine&)
{
	PlayFreeze::openShop(kMenu);
}

void GSWeaponShop::Exit(StateMachine&)
{
	PlayFreeze::closeShop();
}

void GSWeaponShop::Update(StateMachine&)
{
}
