/*
 * Reads an entry number into the command's amount and hands it to the car rental state held by the
 * menus.
 */
#include "Game/Dev/DevRentalCommands.h"

#include "Game/Menus/CarRentalState.h"
#include "Game/Menus/MenuManager.h"
#include "lumora/os/Printer.h"

std::string DevRentalCommands::read(const std::vector<std::string>& words, DevScript::SCommand& command)
{
	if (words.size() != 3)
		return "rent takes N";
	int entry = 0;
	if (!DevScript::readCount(words[2], entry))
		return "bad rental \"" + words[2] + "\"";
	command.amount = entry;
	return "";
}

void DevRentalCommands::run(const DevScript::SCommand& command)
{
	// The cast gives null both when there is no such state and when it is of another type.
	auto* rental = dynamic_cast<CarRentalState*>(MenuManager::getInstance().getState("InGameCarRental"));
	if (rental == nullptr)
	{
		lumora::os::Printer::log("dev script", "rent: the menus hold no city car rental", lumora::ELL_WARNING);
		return;
	}
	rental->rent(command.amount);
}
