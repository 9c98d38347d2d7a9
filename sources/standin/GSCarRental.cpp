/*
 * Records entering and leaving the state; Update does nothing, so it never pops itself.
 */
#include "Game/States/GSCarRental.h"

#include "standin/CallRecorder.h"

void GSCarRental::Enter(StateMachine&)
{
	CallRecorder::Record("GSCarRental::Enter");
}

void GSCarRental::Exit(StateMachine&)
{
	CallRecorder::Record("GSCarRental::Exit");
}

void GSCarRental::Update(StateMachine&)
{
}
