/*
 * Suspends play for a question and resumes it afterwards, as a pair of calls that keep nothing
 * between them except the menu depth handed to the caller.
 */
#include "Game/States/QuestionOverPlay.h"

#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptManager.h"

namespace question_over_play
{

int leavePlay()
{
	// The touch that asked ends here.
	if (MultiTouchHandler* touches = MultiTouchHandler::GetInstance())
		touches->ResetAllTouches();
	// Used without a null check, here and in returnToPlay, so both rely on getInstance answering a
	// manager.
	ScriptManager::getInstance()->pauseScripts();
	if (CHudManager* hud = CHudManager::getInstance())
		hud->hideAll();
	MenuManager& menus = MenuManager::getInstance();
	const int depth = menus.getMenuDepth();
	menus.hideHudTexts();
	return depth;
}

void returnToPlay()
{
	MenuManager::getInstance().showHudTexts();
	if (CHudManager* hud = CHudManager::getInstance())
		hud->refreshLayout();
	ScriptManager::getInstance()->resumeScripts();
}

} // namespace question_over_play
