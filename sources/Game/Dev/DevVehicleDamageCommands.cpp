/*
 * Two developer script commands against vehicles. A restore line is parsed here and later run by
 * looking the vehicle up by name, whereas damage is given a vehicle already found and checks the
 * command's numbers before passing them on.
 */
#include "Game/Dev/DevVehicleDamageCommands.h"

#include "Game/Dev/DevVehicleCommands.h"
#include "Game/Vehicles/Vehicle.h"
#include "lumora/os/Printer.h"

std::string DevVehicleDamageCommands::read(const std::vector<std::string>& words, DevScript::SCommand& command)
{
	return DevScript::readNameSwitch(words, "restore", "0 full, 1 quick", command);
}

bool DevVehicleDamageCommands::run(const DevScript::SCommand& command)
{
	Vehicle* vehicle = DevVehicleCommands::findVehicle(command.name);
	if (vehicle == nullptr)
	{
		lumora::os::Printer::log(("dev script: restore " + command.name + ": no such vehicle").c_str(), lumora::ELL_WARNING);
		return false;
	}
	// The switch becomes a bool: 0 asks for the full repair, any other amount for the quick one.
	vehicle->restore(command.amount != 0);
	return true;
}

bool DevVehicleDamageCommands::damage(Vehicle& vehicle, const DevScript::SCommand& command, LevelObject* source)
{
	// Both bounds are inclusive: amount 100000 with kind 9 passes, kind 10 is refused before the
	// vehicle is touched.
	if (command.amount < 0 || command.amount > kMaxAmount || command.kind < 0 || command.kind > kMaxKind)
	{
		lumora::os::Printer::log(("dev script: damage " + command.name + ": amount " + std::to_string(command.amount) +
								  " or kind " + std::to_string(command.kind) + " out of range (0-" +
								  std::to_string(kMaxAmount) + ", 0-" + std::to_string(kMaxKind) + "), nothing dealt")
									 .c_str(),
								 lumora::ELL_WARNING);
		return false;
	}
	return vehicle.applyDamage(command.amount, command.kind, source) != 0;
}
