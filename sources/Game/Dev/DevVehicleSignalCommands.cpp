#include "Game/Dev/DevVehicleSignalCommands.h"

#include "Game/Dev/DevVehicleCommands.h"
#include "Game/Vehicles/Vehicle.h"
#include "lumora/os/Printer.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace devvehiclesignal
{
//! The AI event that switches a vehicle's signal.
constexpr int kSignalEvent = 70;
} // namespace devvehiclesignal

std::string DevVehicleSignalCommands::read(const std::vector<std::string>& words, DevScript::SCommand& command)
{
	return DevScript::readNameSwitch(words, "signal", "0 or 1", command);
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
