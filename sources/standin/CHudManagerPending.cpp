#include "Game/HUD/CHudManager.h"

#include <string>

#include "standin/CallRecorder.h"

// Mission requests the HUD does not act on yet; recorded so runs can see them.

void CHudManager::setMinimapBlip(LevelObject* object, int kind)
{
	(void)object;
	if (CallRecorder::Listening())
		CallRecorder::Record("CHudManager::setMinimapBlip", std::to_string(kind));
}

void CHudManager::removeMinimapBlip(LevelObject* object)
{
	(void)object;
	CallRecorder::Record("CHudManager::removeMinimapBlip");
}

void CHudManager::hideOnFootExtraWidget()
{
	CallRecorder::Record("CHudManager::hideOnFootExtraWidget");
}

void CHudManager::enableInput()
{
	CallRecorder::Record("CHudManager::enableInput");
}

void CHudManager::disableInput()
{
	CallRecorder::Record("CHudManager::disableInput");
}
