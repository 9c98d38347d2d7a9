#include "Game/Dev/DevLevelCommands.h"

#include "Game/Dev/DevRun.h"
#include "Game/Spawning/SpawnManager.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/States/GSLoading.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "StateMachine/State.h"
#include "StateMachine/StateMachine.h"
#include "lumora/core/vector3d.h"
#include "lumora/os/Printer.h"

namespace devlevelcommands
{
void warnLevel(const std::string& line)
{
	lumora::os::Printer::log(("dev script: " + line).c_str(), lumora::ELL_WARNING);
}

//! Pushed over the in-game state from inside its frame: at the next frame, on top, it changes the
//! machine to a fresh loading state (the in-game state's exit unloads the level). Changing at once
//! would delete the in-game state in the middle of its own update.
class LevelReload : public State
{
public:
	void Enter(StateMachine&) override {}
	void Exit(StateMachine&) override {}
	void Update(StateMachine& machine) override { machine.ChangeState(new GSLoading()); }
	bool IsRenderable() override { return false; }
};

void seatDriver(const DevScript::SCommand& command)
{
	auto* vehicle = dynamic_cast<Vehicle*>(DevRun::getInstance().findObject(command.name));
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (vehicle == nullptr || objects == nullptr)
	{
		warnLevel("driver " + command.name + ": no such vehicle");
		return;
	}
	// Enabled as the spawner's vehicles are, so the far-despawn test walks it.
	vehicle->enable();
	// A vehicle the level placed stands on no triangle until something puts it on one; the
	// spawner's cars start on theirs, a road's moving in their lane, and a driver follows the mesh
	// from there.
	if (PhysicAttributes* attributes = vehicle->getPhysicAttributes();
		attributes != nullptr && attributes->recordCount > 0 &&
		attributes->records[0].navTriangle == physics_sentinel::kNoTriangle)
	{
		const lumora::core::vector3df at = vehicle->getPosition();
		const float point[3] = {at.X, at.Y, at.Z};
		const NavMesh& mesh = PhysicAttributes::navMesh();
		if (mesh.locate(attributes->records[0], point) && attributes->records[0].navGroup == mesh.groupOfKind(NavMesh::ENK_ROAD))
			vehicle->snapToRoad();
	}
	LevelObject* driver = objects->spawnDriver(vehicle, -1);
	if (driver == nullptr)
	{
		warnLevel("driver " + command.name + ": the vehicle names no driver it could make");
		return;
	}
	if (!command.source.empty())
		driver->setName(command.source.c_str());
}

void spawnNamed(const DevScript::SCommand& command)
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	LevelObject* object = objects != nullptr ? objects->spawnFromMetatype(command.amount) : nullptr;
	if (object == nullptr)
	{
		warnLevel("spawn " + std::to_string(command.amount) + ": no such template");
		return;
	}
	object->setName(command.name.c_str());
	object->enable();
	object->spawn();
	object->setPosition(lumora::core::vector3df(command.at[0], command.at[1], 0.0f));
}
} // namespace devlevelcommands

std::string DevLevelCommands::read(const std::vector<std::string>& words, DevScript::SCommand& command)
{
	const size_t args = words.size() - 2;
	switch (command.command)
	{
	case DevScript::EC_DRIVER:
		if (args != 1 && args != 2)
			return "driver takes VEHICLE [NAME]";
		command.name = words[2];
		if (args == 2)
			command.source = words[3];
		return "";
	case DevScript::EC_SPAWN:
		if (args != 4)
			return "spawn takes METATYPE NAME X Y";
		if (!DevScript::readCount(words[2], command.amount) || command.amount > 255)
			return "bad metatype \"" + words[2] + "\" (0 to 255)";
		command.name = words[3];
		if (!DevScript::readCoordinate(words[4], command.at[0]) || !DevScript::readCoordinate(words[5], command.at[1]))
			return "spawn coordinates must be finite numbers";
		return "";
	case DevScript::EC_AMBIENT:
		if (args != 1 || (words[2] != "0" && words[2] != "1"))
			return "ambient takes 0|1";
		command.amount = words[2] == "1" ? 1 : 0;
		return "";
	default:
		return args == 0 ? "" : "reload-level takes no arguments";
	}
}

void DevLevelCommands::run(const DevScript::SCommand& command)
{
	switch (command.command)
	{
	case DevScript::EC_DRIVER: devlevelcommands::seatDriver(command); break;
	case DevScript::EC_SPAWN: devlevelcommands::spawnNamed(command); break;
	case DevScript::EC_AMBIENT: SpawnManager::getInstance()->setAmbientSpawning(command.amount != 0); break;
	default: StateMachine::GetInstance().PushState(new devlevelcommands::LevelReload()); break;
	}
}
