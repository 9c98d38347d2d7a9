/*
 * Looks a scene node up by its UID when the command runs, not when the line is read, and sets its
 * visibility.
 */
#include "Game/Dev/DevNodeCommands.h"

#include "Core/Application.h"
#include "lumora/IDevice.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ISceneNode.h"

std::string DevNodeCommands::read(const std::vector<std::string>& words, DevScript::SCommand& command)
{
	return DevScript::readNameSwitch(words, "node", "0 hides, 1 shows", command);
}

void DevNodeCommands::run(const DevScript::SCommand& command)
{
	// A null application, device or scene manager is passed down the chain, so the single test on
	// the node covers them all, with the same warning as an unknown UID.
	const Application* app = Application::GetInstance();
	lumora::IDevice* device = app != nullptr ? app->GetDevice() : nullptr;
	auto* scenes = device != nullptr ? dynamic_cast<lumora::scene::CSceneManager*>(device->getSceneManager()) : nullptr;
	lumora::scene::ISceneNode* node = scenes != nullptr ? scenes->getSceneNodeFromUID(command.name.c_str()) : nullptr;
	if (node == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "Dev script: no scene node \"%s\" to hide or show", command.name.c_str());
		return;
	}
	node->setVisible(command.amount != 0);
}
