/*
 * Keeps one process-wide manager behind a file-local pointer and records the calls that use it.
 * getInstance() gives null until createInstance() has run and again after destroyInstance().
 */
#include "Game/AI/BehaviorManager.h"

#include "standin/CallRecorder.h"

namespace
{
BehaviorManager* gBehaviorManagerInstance = nullptr;
}

BehaviorManager* BehaviorManager::createInstance()
{
	CallRecorder::Record("BehaviorManager::createInstance");
	if (gBehaviorManagerInstance == nullptr)
		gBehaviorManagerInstance = new BehaviorManager();
	return gBehaviorManagerInstance;
}

BehaviorManager* BehaviorManager::getInstance()
{
	return gBehaviorManagerInstance;
}

void BehaviorManager::destroyInstance()
{
	CallRecorder::Record("BehaviorManager::destroyInstance");
	delete gBehaviorManagerInstance;
	gBehaviorManagerInstance = nullptr;
}

// Finds no behaviour for any name, so callers must cope with null.
BehaviorState* BehaviorManager::getBehavior(const char* name)
{
	CallRecorder::Record("BehaviorManager::getBehavior", name != nullptr ? name : "");
	return nullptr;
}

void BehaviorManager::postLoad()
{
	CallRecorder::Record("BehaviorManager::postLoad");
}
