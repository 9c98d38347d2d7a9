/*
 * Records its construction and entry, then pops itself from within Enter without saving anything.
 */
#include "Game/States/GSMinisave.h"

#include "StateMachine/StateMachine.h"
#include "standin/CallRecorder.h"

GSMinisave::GSMinisave()
{
	CallRecorder::Record("GSMinisave::GSMinisave");
}

void GSMinisave::Enter(StateMachine& machine)
{
	CallRecorder::Record("GSMinisave::Enter");
	// Deletes this state: nothing may follow.
	machine.PopState();
}
