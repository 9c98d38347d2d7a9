/*
 * Reports a script event's number to the call recorder, formatting it only while a sink listens.
 */
#include <string>

#include "Game/Achievements/Achievements.h"
#include "standin/CallRecorder.h"

void Achievements::onScriptEvent(int event)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Achievements::onScriptEvent", std::to_string(event));
}
