/*
 * Refuses arguments to the two story commands, then starts the story and pops the main menu, in
 * that order.
 */
#include "Game/Dev/DevStoryCommands.h"

#include "Game/States/GSMainMenu.h"
#include "Game/Story/StoryManager.h"
#include "StateMachine/StateMachine.h"
#include "lumora/os/Printer.h"

std::string DevStoryCommands::read(const std::vector<std::string>& words, DevScript::SCommand& command)
{
	if (words.size() != 2)
		return std::string(DevScript::CommandNames[command.command]) + " takes no arguments";
	return "";
}

void DevStoryCommands::run(const DevScript::SCommand& command)
{
	StateMachine& machine = StateMachine::GetInstance();
	// PopState removes whatever state is on top, so the command goes on only when that is the main
	// menu.
	if (dynamic_cast<GSMainMenu*>(machine.GetTopState()) == nullptr)
	{
		lumora::os::Printer::log("dev script: new-game or continue, but the main menu is not up", lumora::ELL_WARNING);
		return;
	}
	StoryManager::getInstance()->startGame(command.command == DevScript::EC_NEW_GAME);
	machine.PopState();
}
