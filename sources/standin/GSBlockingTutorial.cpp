#include "Game/States/GSBlockingTutorial.h"

#include "StateMachine/StateMachine.h"
#include "standin/CallRecorder.h"

void GSBlockingTutorial::Enter(StateMachine&)
{
	CallRecorder::Record("GSBlockingTutorial::Enter");
}

void GSBlockingTutorial::Exit(StateMachine&)
{
	CallRecorder::Record("GSBlockingTutorial::Exit");
}

void GSBlockingTutorial::Update(StateMachine& machine)
{
	CallRecorder::Record("GSBlockingTutorial::Update");
	// The machine deletes this state inside the pop: nothing may follow it.
	machine.PopState();
}
