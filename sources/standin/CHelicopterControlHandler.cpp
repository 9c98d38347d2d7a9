/*
 * Switches the camera to follow the target when helicopter control becomes active, provided the
 * manager ties the camera to the handler. Events are reported as unhandled, and showing or hiding
 * is merely recorded.
 */
#include "Game/ControlHandlers/CHelicopterControlHandler.h"

#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "standin/CallRecorder.h"

bool CHelicopterControlHandler::handleEvent(const GameEvent&, EventDispatcher&)
{
	return false;
}

void CHelicopterControlHandler::activate(float blend)
{
	if (manager.isCameraWithHandler())
		CameraManager::getInstance()->setMode(CameraManager::EM_FOLLOW, target, blend, 0);
}

void CHelicopterControlHandler::show()
{
	CallRecorder::Record("CHelicopterControlHandler::show");
}

void CHelicopterControlHandler::hide()
{
	CallRecorder::Record("CHelicopterControlHandler::hide");
}
