/*
 * Parses a door line into two numeric switches, then turns them back into an open or close call on
 * the vehicle found by name when the command runs.
 */
#include "Game/Dev/DevVehicleDoorCommands.h"

#include "Game/Dev/DevVehicleCommands.h"
#include "Game/Vehicles/Vehicle.h"
#include "lumora/os/Printer.h"

std::string DevVehicleDoorCommands::read(const std::vector<std::string>& words, DevScript::SCommand& command)
{
	// The count is checked first because the words at indexes 2, 3 and 4 are read below.
	if (words.size() != 5)
		return "door takes NAME left|right open|close";
	if (words[3] != "left" && words[3] != "right")
		return "bad door side \"" + words[3] + "\" (left or right)";
	if (words[4] != "open" && words[4] != "close")
		return "bad door action \"" + words[4] + "\" (open or close)";
	// Written only after both words passed, so a refused line leaves command untouched.
	command.name = words[2];
	command.amount = words[3] == "left" ? 1 : 0;
	command.kind = words[4] == "open" ? 1 : 0;
	return "";
}

bool DevVehicleDoorCommands::run(const DevScript::SCommand& command)
{
	Vehicle* vehicle = DevVehicleCommands::findVehicle(command.name);
	if (vehicle == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "dev script: door %s: no such vehicle", command.name.c_str());
		return false;
	}
	const bool left = command.amount != 0;
	if (command.kind != 0)
		vehicle->openDoor(left);
	else
		vehicle->closeDoor(left);
	return true;
}
