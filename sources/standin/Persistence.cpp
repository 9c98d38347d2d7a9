#include "Game/Persistence/Persistence.h"

#include "standin/CallRecorder.h"

void Persistence::load()
{
	CallRecorder::Record("Persistence::load");
}

void Persistence::saveGame()
{
	CallRecorder::Record("Persistence::saveGame");
}
