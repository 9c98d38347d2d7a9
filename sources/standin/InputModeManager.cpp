/*
 * Records the input mode calls and acts on none of them; handleKey returns false for each key,
 * pressed or released.
 */
#include "Game/ControlHandlers/InputModeManager.h"

#include "standin/CallRecorder.h"

InputModeManager& InputModeManager::getInstance()
{
	static InputModeManager instance;
	return instance;
}

void InputModeManager::render3D()
{
	CallRecorder::Record("InputModeManager::render3D");
}

void InputModeManager::render2D()
{
	CallRecorder::Record("InputModeManager::render2D");
}

bool InputModeManager::handleKey(int key, bool pressed)
{
	// The test comes first so that the text is not built while nobody listens.
	if (CallRecorder::Listening())
		CallRecorder::Record("InputModeManager::handleKey", std::to_string(key) + (pressed ? " down" : " up"));
	return false;
}

void InputModeManager::translateDesktopInput()
{
	CallRecorder::Record("InputModeManager::translateDesktopInput");
}
