/*
 * Records the chapter intro calls without opening a menu. The six numbers are joined by blanks in
 * parameter order, as in "2 5 1 300 301 0".
 */
#include "Game/Menus/MenuManager.h"

#include <string>

#include "standin/CallRecorder.h"

void MenuManager::showChapterIntro(int chapter, int missionNumber, int part, int titleText, int objectiveText,
	int completionBits)
{
	// Leaving here saves building the string when nobody listens.
	if (!CallRecorder::Listening())
		return;
	CallRecorder::Record("MenuManager::showChapterIntro",
		std::to_string(chapter) + " " + std::to_string(missionNumber) + " " + std::to_string(part) + " " +
			std::to_string(titleText) + " " + std::to_string(objectiveText) + " " + std::to_string(completionBits));
}

void MenuManager::continueChapterIntro()
{
	CallRecorder::Record("MenuManager::continueChapterIntro");
}
