/*
 * Runs no race: update sets state to 3 and returns false, stop sets it to 0, and addOpponent
 * stores nobody.
 */
#include "Game/Story/CheckpointRace.h"

#include "standin/CallRecorder.h"

void CheckpointRace::start(LevelObject*)
{
	CallRecorder::Record("CheckpointRace::start");
}

bool CheckpointRace::addOpponent(Character* character, LevelObject*, float)
{
	return character != nullptr;
}

bool CheckpointRace::update()
{
	state = 3;
	return false;
}

void CheckpointRace::stop()
{
	CallRecorder::Record("CheckpointRace::stop");
	state = 0;
}
