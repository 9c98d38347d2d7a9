#include "Game/Scripts/ScriptManager.h"

#include <string>

#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "standin/CallRecorder.h"

// Stands in for the cinematic, script HUD and failure steps: no cinematic runs and no failure is
// detected; a new touch anywhere counts as a screen tap so a title can be tapped away.

namespace
{
int gLastTouchCount = 0;
}

void ScriptManager::initHud()
{
	CallRecorder::Record("ScriptManager::initHud");
}

bool ScriptManager::updatePresentation(int)
{
	int slots[8];
	const MultiTouchHandler* touch = MultiTouchHandler::GetInstance();
	const int touches = touch != nullptr ? touch->GetActiveTouches(slots, 8) : 0;
	if (touches > gLastTouchCount)
		screenTapped = true;
	gLastTouchCount = touches;
	return true;
}

void ScriptManager::updatePresentationLate(int) {}

bool ScriptManager::checkScreenTapped()
{
	const bool tapped = screenTapped;
	screenTapped = false;
	return tapped;
}

void ScriptManager::setCinematicMode(int mode)
{
	cinematicMode = mode;
}

void ScriptManager::hideCinemaLoadingText() {}

void ScriptManager::showSkipButton()
{
	skipButtonShown = true;
	CallRecorder::Record("ScriptManager::showSkipButton");
}

void ScriptManager::hideSkipButton()
{
	skipButtonShown = false;
	CallRecorder::Record("ScriptManager::hideSkipButton");
}

void ScriptManager::setAchievementPopupTime(int timeMs)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("ScriptManager::setAchievementPopupTime", std::to_string(timeMs));
}
