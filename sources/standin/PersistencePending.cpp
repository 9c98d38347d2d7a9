#include "Game/Persistence/Persistence.h"

#include "standin/CallRecorder.h"

bool Persistence::saveFileExists()
{
	return false;
}

void Persistence::clearCheckpoint()
{
	CallRecorder::Record("Persistence::clearCheckpoint");
}
