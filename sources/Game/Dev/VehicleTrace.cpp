#include "Game/Dev/VehicleTrace.h"

#include <string>

#include "Game/Dev/WorldTrace.h"
#include "Game/Kestrane/Vehicle/Vehicle.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/os/Printer.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace vehicletrace
{
//! The drive-state bits the trace shows: forward, reverse and brake.
constexpr std::uint32_t kDriveBits = 0x1 | 0x2 | 0x8;

void traceVehicles(WorldTrace& trace)
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return;
	for (int list = 0; list < GameObjectManager::kListCount; ++list)
		for (LevelObject* object = objects->getFirstObject(list); object != nullptr; object = GameObjectManager::getNext(object))
		{
			auto* vehicle = dynamic_cast<Vehicle*>(object);
			if (vehicle == nullptr)
				continue;
			const std::string subject = trace.subjectOf(*vehicle);
			const PhysicAttributes* attributes = vehicle->getPhysicAttributes();
			trace.report(subject, "health", std::to_string(vehicle->getHealth()));
			trace.report(subject, "kmh", std::to_string(static_cast<int>(vehicle->getSpeed())));
			trace.report(subject, "heading", WorldTrace::coordinate(vehicle->rotationDegrees.X));
			trace.report(subject, "gear", std::to_string(vehicle->gear));
			trace.report(subject, "drive", std::to_string(vehicle->vehicleFlags & kDriveBits));
			trace.report(subject, "body", vehicle->getPhysicsBody() != nullptr ? "1" : "0");
			trace.report(subject, "slot", std::to_string(attributes != nullptr ? attributes->slot : -1));
		}
}

Vehicle* findVehicle(const std::string& name, const char* verb)
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	auto* vehicle = objects != nullptr ? dynamic_cast<Vehicle*>(objects->findObjectByName(name.c_str(), false)) : nullptr;
	if (vehicle == nullptr)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "dev script: %s: no vehicle \"%s\"", verb, name.c_str());
	return vehicle;
}
} // namespace vehicletrace

void addVehicleTrace(WorldTrace& trace)
{
	trace.addSource(&vehicletrace::traceVehicles);
}

bool runVehicleCommand(const DevScript::SCommand& command)
{
	using vehicletrace::findVehicle;
	if (command.command == DevScript::EC_HALT)
	{
		Vehicle* vehicle = findVehicle(command.name, "halt");
		if (vehicle != nullptr)
			vehicle->onEvent(0);
		return vehicle != nullptr;
	}
	if (command.command == DevScript::EC_IMMOVABLE)
	{
		Vehicle* vehicle = findVehicle(command.name, "immovable");
		if (vehicle == nullptr)
			return false;
		if (command.amount != 0)
			vehicle->makeImmovable();
		else
			vehicle->restoreMass();
		return true;
	}
	return false;
}
