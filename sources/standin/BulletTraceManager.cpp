/*
 * Names itself when built and records its creation and destruction, so a run shows its lifetime.
 */
#include "Game/Kestrane/BulletTraceManager.h"

#include "standin/CallRecorder.h"

BulletTraceManager::BulletTraceManager()
{
	setName("BulletTraceManager");
	CallRecorder::Record("BulletTraceManager::BulletTraceManager");
}

BulletTraceManager::~BulletTraceManager()
{
	CallRecorder::Record("BulletTraceManager::~BulletTraceManager");
}
