#include "Game/Achievements/Achievements.h"

#include "standin/CallRecorder.h"

void Achievements::resetMissionProgress()
{
	CallRecorder::Record("Achievements::resetMissionProgress");
}
