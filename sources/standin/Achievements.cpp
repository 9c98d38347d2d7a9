#include "Game/Achievements/Achievements.h"

#include "standin/CallRecorder.h"

void Achievements::load(const char* fileName)
{
	CallRecorder::Record("Achievements::load", fileName != nullptr ? fileName : "");
}

void Achievements::init()
{
	CallRecorder::Record("Achievements::init");
}
