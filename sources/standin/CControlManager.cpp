#include "Game/ControlHandlers/CControlManager.h"

#include "standin/CallRecorder.h"

CControlManager::CControlManager()
{
	CallRecorder::Record("CControlManager::CControlManager");
}
