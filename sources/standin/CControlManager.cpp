/*
 * Records handler and player switches without carrying them out. disable() also changes state: it
 * clears the enabled flag before the call is recorded.
 */
#include "Game/ControlHandlers/CControlManager.h"

#include "standin/CallRecorder.h"

CControlManager::CControlManager()
{
	CallRecorder::Record("CControlManager::CControlManager");
}

void CControlManager::applyToHandlers(Player*)
{
	CallRecorder::Record("CControlManager::applyToHandlers");
}

void CControlManager::disable()
{
	enabled = false;
	CallRecorder::Record("CControlManager::disable");
}

void CControlManager::switchToPlayer(bool animated)
{
	CallRecorder::Record("CControlManager::switchToPlayer", animated ? "1" : "0");
}
