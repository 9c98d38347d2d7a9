/*
 * Keeps one shared wanted-level manager, created on first use, and reports its updates and
 * destruction to the call recorder; nothing here works out a wanted level.
 */
#include "Game/AI/WantedLevelManager.h"

#include <string>

#include "standin/CallRecorder.h"

namespace
{
WantedLevelManager* gWantedLevelManager = nullptr;
}

WantedLevelManager* WantedLevelManager::getInstance()
{
	if (gWantedLevelManager == nullptr)
		gWantedLevelManager = new WantedLevelManager();
	return gWantedLevelManager;
}

WantedLevelManager* WantedLevelManager::peekInstance()
{
	// Null until getInstance has run, so asking here creates nothing.
	return gWantedLevelManager;
}

void WantedLevelManager::destroyInstance()
{
	delete gWantedLevelManager;
	// Cleared so that a later getInstance builds a new object instead of returning the deleted
	// one.
	gWantedLevelManager = nullptr;
	CallRecorder::Record("WantedLevelManager::destroyInstance");
}

void WantedLevelManager::update(double dtMs)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("WantedLevelManager::update", std::to_string(static_cast<int>(dtMs)));
}
