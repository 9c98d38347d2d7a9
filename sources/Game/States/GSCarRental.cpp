/*
 * Pairs PlayFreeze::openShop on entry with closeShop on exit; Update does nothing.
 */
#include "Game/States/GSCarRental.h"

#include "Game/States/PlayFreeze.h"

void GSCarRental::Enter(StateMachine&)
{
	PlayFreeze::openShop(kMenu);
}

void GSCarRental::Exit(StateMachine&)
{
	PlayFreeze::closeShop();
}

void GSCarRental::Update(StateMachine&)
{
}
