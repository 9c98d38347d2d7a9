/*
 * Starting sets the flag and records the call; no script step runs here.
 */
#include "Game/Scripts/Script.h"

#include "standin/CallRecorder.h"

void Script::start()
{
	started = true;
	CallRecorder::Record("Script::start");
}
