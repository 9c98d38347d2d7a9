#include "Game/HUD/MiniMap.h"

#include "standin/CallRecorder.h"

void MiniMap::addBlip(LevelObject*)
{
	CallRecorder::Record("MiniMap::addBlip");
}

void MiniMap::removeBlip(LevelObject*)
{
	CallRecorder::Record("MiniMap::removeBlip");
}

void MiniMap::setReferenceObject(LevelObject* object)
{
	reference = object;
	CallRecorder::Record("MiniMap::setReferenceObject");
}
