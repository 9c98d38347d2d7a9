#include "Game/States/GSMap.h"

#include "standin/CallRecorder.h"

bool GSMap::skipFade = false;

GSMap::GSMap()
{
	CallRecorder::Record("GSMap::GSMap");
}
