/*
 * Records entering and leaving the state; Update does nothing, so it never pops itself.
 */
#include "Game/States/GSCarRepair.h"

#include "standin/CallRecorder.h"

void GSCarRepair::Enter(StateMachine&)
{
	CallRecorder::Record("GSCarRepair::Enter");
}

void GSCarRepair::Exit(StateMachine&)
{
	CallRecorder::Record("GSCarRepair::Exit");
}

void GSCarRepair::Update(StateMachine&)
{
}
