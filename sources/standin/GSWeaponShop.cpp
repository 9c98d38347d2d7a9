/*
 * Records entering and leaving the state; Update does nothing, so it never pops itself.
 */
#include "Game/States/GSWeaponShop.h"

#include "standin/CallRecorder.h"

void GSWeaponShop::Enter(StateMachine&)
{
	CallRecorder::Record("GSWeaponShop::Enter");
}

void GSWeaponShop::Exit(StateMachine&)
{
	CallRecorder::Record("GSWeaponShop::Exit");
}

void GSWeaponShop::Update(StateMachine&)
{
}
