#include "Game/States/GSCopBribe.h"

#include "StateMachine/StateMachine.h"
#include "standin/CallRecorder.h"

void GSCopBribe::Enter(StateMachine&)
{
	CallRecorder::Record("GSCopBribe::Enter");
}

void GSCopBribe::Exit(StateMachine&)
{
	CallRecorder::Record("GSCopBribe::Exit");
}

void GSCopBribe::Update(StateMachine& machine)
{
	CallRecorder::Record("GSCopBribe::Update");
	// The machine deletes this state inside the pop: nothing may follow it.
	machine.PopState();
}
