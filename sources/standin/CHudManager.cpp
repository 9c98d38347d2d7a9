#include "Game/HUD/CHudManager.h"

#include <string>

#include "standin/CallRecorder.h"

namespace
{
CHudManager* gHud = nullptr;
}

CHudManager* CHudManager::getInstance()
{
	return gHud;
}

CHudManager* CHudManager::create()
{
	if (gHud == nullptr)
		gHud = new CHudManager();
	return gHud;
}

void CHudManager::destroy()
{
	delete gHud;
	gHud = nullptr;
}

void CHudManager::init()
{
	CallRecorder::Record("CHudManager::init");
}

void CHudManager::showMarkerWithValue(std::uint32_t value)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("CHudManager::showMarkerWithValue", std::to_string(value));
}
