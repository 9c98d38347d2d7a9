#include "Game/States/GSBlockingTutorial.h"

#include "Core/Application.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "IO/Audio/SoundManager.h"
#include "StateMachine/StateMachine.h"
#include "standin/CallRecorder.h"

void GSBlockingTutorial::Enter(StateMachine&)
{
	CallRecorder::Record("GSBlockingTutorial::Enter");
	if (Application* app = Application::GetInstance())
		if (MultiTouchHandler* touches = app->GetTouchHandler())
			touches->ResetAllTouches();
	if (ScriptManager* scripts = ScriptManager::getInstance())
		scripts->pauseScripts();
	MenuManager& menus = MenuManager::getInstance();
	if (menus.isTutorialOpen())
		menus.popToTutorial();
	if (SoundManager* sounds = SoundManager::peekInstance())
		sounds->beginExclusive();
	menus.closeAllMenus(false);
	menuDepthAtEnter = menus.getMenuDepth();
	menus.hideHudTexts();
	menus.pushMenu(kMenu, false);
}

void GSBlockingTutorial::Exit(StateMachine&)
{
	CallRecorder::Record("GSBlockingTutorial::Exit");
	if (SoundManager* sounds = SoundManager::peekInstance())
		sounds->endExclusive();
	MenuManager& menus = MenuManager::getInstance();
	// Popped from outside while the page is up: the page goes with the state.
	if (menus.isCurrentState(kMenu))
		menus.popMenu(true);
	menus.showHudTexts();
	if (ScriptManager* scripts = ScriptManager::getInstance())
		scripts->resumeScripts();
}

void GSBlockingTutorial::Update(StateMachine& machine)
{
	CallRecorder::Record("GSBlockingTutorial::Update");
	// The page is up while the menus stand above the depth at enter.
	if (MenuManager::getInstance().getMenuDepth() > menuDepthAtEnter)
		return;
	// The machine deletes this state inside the pop: nothing may follow it.
	machine.PopState();
}
