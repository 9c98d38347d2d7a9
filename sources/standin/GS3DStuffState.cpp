/*
 * Entering the state is only recorded; the machine goes unused.
 */
#include "Game/States/GS3DStuff.h"

#include "standin/CallRecorder.h"

void GS3DStuff::Enter(StateMachine&)
{
	CallRecorder::Record("GS3DStuff::Enter");
}
