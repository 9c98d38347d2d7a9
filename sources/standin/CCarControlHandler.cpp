/*
 * Points the camera at the vehicle when its controls become active and resets the roll when they
 * end. Events are reported as unhandled.
 */
#include "Game/ControlHandlers/CCarControlHandler.h"

#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "standin/CallRecorder.h"

bool CCarControlHandler::radioOn = false;

bool CCarControlHandler::handleEvent(const GameEvent&, EventDispatcher&)
{
	return false;
}

void CCarControlHandler::activate(float blend)
{
	// Without this tie between camera and handler, activation leaves the camera mode alone.
	if (manager.isCameraWithHandler())
		CameraManager::getInstance()->setMode(CameraManager::EM_VEHICLE, target, blend, 0);
}

void CCarControlHandler::deactivate()
{
	CameraManager::getInstance()->setRoll(0.0f);
}

void CCarControlHandler::show()
{
	CallRecorder::Record("CCarControlHandler::show");
}

void CCarControlHandler::hide()
{
	CallRecorder::Record("CCarControlHandler::hide");
}
