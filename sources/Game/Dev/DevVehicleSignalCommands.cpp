#include "Game/Dev/DevVehicleSignalCommands.h"

#include "Game/Dev/DevVehicleCommands.h"
#include "Game/Kestrane/Vehicle/Vehicle.h"
#include "lumora/os/Printer.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace devvehiclesignal
{
//! The AI event that switches a vehicle's signal.
constexpr int kSignalEvent = 70;
} // namespace devvehiclesignal

std::string DevVehicleSignalCommands::read(const std::vector<std::string>& words, DevScript::SCommand& command)
{
	if (words.size() != 4)
		return "signal takes NAME 0|1";
	command.name = words[2];
	if (words[3] != "0" && words[3] != "1")
		return "bad signal switch \"" + words[3] + "\" (0 or 1)";
	command.amount = words[3] == "1" ? 1 : 0;
	return "";
}

bool DevVehicleSignalCommands::run(const DevScript::SCommand& command)
{
	Vehicle* vehicle = DevVehicleCommands::findVehicle(command.name);
	if (vehicle == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "dev script: signal: no vehicle \"%s\"", command.name.c_str());
		return false;
	}
	vehicle->setProperty(devvehiclesignal::kSignalEvent, command.amount);
	return true;
}
