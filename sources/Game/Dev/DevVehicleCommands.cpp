/*
 * Seats the player's character in a named vehicle and holds input values for vehicles between
 * commands. read checks a script line; run either changes the seat or stores a value in the
 * vehicle's held entry, and applyInputs then copies the held entries to their vehicles. Entries
 * are kept by name and the vehicle is looked up anew each time, so no vehicle pointer is stored.
 * The entries last until reset. place and lookHeight give vehicles their own handling for
 * placement and for the camera's look height.
 */
#include "Game/Dev/DevVehicleCommands.h"

#include <cmath>
#include <cstdlib>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/World/BodyRecord.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "physics/b2Body.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/core/lumoraMath.h"
#include "lumora/core/quaternion.h"
#include "lumora/os/Printer.h"

namespace devvehiclecommands
{

// Both ends count: -1 and 1 are read, 1.01 is refused. The finite test is needed for "nan", which
// passes both range comparisons.
bool readInput(const std::string& word, float& out)
{
	char* end = nullptr;
	const float value = std::strtof(word.c_str(), &end);
	if (word.empty() || end == nullptr || *end != '\0' || !std::isfinite(value) || value < -1.0f || value > 1.0f)
		return false;
	out = value;
	return true;
}

void warn(const std::string& line)
{
	lumora::os::Printer::log(("dev script: " + line).c_str(), lumora::ELL_WARNING);
}

//! The player's character, the one a vehicle's driver seat takes.
Character* playersCharacter()
{
	Player* player = Player::currentPlayer;
	if (player == nullptr)
		return nullptr;
	// Without a Character of its own to hand over, the player object itself is the one seated.
	auto* character = dynamic_cast<Character*>(player->getCharacter());
	return character != nullptr ? character : player;
}
} // namespace devvehiclecommands

std::string DevVehicleCommands::read(const std::vector<std::string>& words, DevScript::SCommand& command)
{
	using devvehiclecommands::readInput;
	const char* verb = DevScript::CommandNames[command.command];
	const size_t args = words.size() - 2;
	switch (command.command)
	{
	case DevScript::EC_ENTER:
	case DevScript::EC_EXIT:
		if (args != 1)
			return std::string(verb) + " takes NAME";
		break;
	case DevScript::EC_STICK:
		if (args != 3)
			return "stick takes NAME X Y";
		if (!readInput(words[3], command.input[0]) || !readInput(words[4], command.input[1]))
			return "stick values must be numbers from -1 to 1";
		break;
	// throttle, steer and aux share this form; their single value goes into input[0].
	default:
		if (args != 2)
			return std::string(verb) + " takes NAME V";
		if (!readInput(words[3], command.input[0]))
			return "bad " + std::string(verb) + " value \"" + words[3] + "\" (-1 to 1)";
		break;
	}
	command.name = words[2];
	return "";
}

// A range test on the enum: EC_ENTER to EC_AUX must stay adjacent, and a command inserted between
// them would count as driving.
bool DevVehicleCommands::isDriving(DevScript::E_COMMAND command)
{
	return command >= DevScript::EC_ENTER && command <= DevScript::EC_AUX;
}

// Looks among the objects present at the call, so it needs the world's vehicles to exist already.
// Stops at the first missing name in list order; in a list sorted by tick that need not be the
// lowest line number.
bool DevVehicleCommands::checkNames(const std::vector<DevScript::SCommand>& commands, const std::string& file,
									std::string& error)
{
	for (const DevScript::SCommand& command : commands)
		if (isDriving(command.command) && findVehicle(command.name) == nullptr)
		{
			error = file + ": line " + std::to_string(command.line) + ": no vehicle " + command.name;
			return false;
		}
	return true;
}

// Null when there is no object manager, when the name is unknown, or when the object is not a
// Vehicle.
Vehicle* DevVehicleCommands::findVehicle(const std::string& name)
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	return objects != nullptr ? dynamic_cast<Vehicle*>(objects->findObjectByName(name.c_str(), false)) : nullptr;
}

bool DevVehicleCommands::run(const DevScript::SCommand& command)
{
	using namespace devvehiclecommands;
	Vehicle* vehicle = findVehicle(command.name);
	if (vehicle == nullptr)
	{
		warn(std::string(DevScript::CommandNames[command.command]) + " " + command.name + ": no such vehicle");
		return false;
	}
	switch (command.command)
	{
	case DevScript::EC_ENTER:
	case DevScript::EC_EXIT:
	{
		Character* character = playersCharacter();
		if (character == nullptr)
		{
			warn(std::string(DevScript::CommandNames[command.command]) + " " + command.name + ": no player");
			return false;
		}
		const bool in = command.command == DevScript::EC_ENTER;
		// Without this test an exit would empty a seat held by someone else and clear the player's
		// own vehicle link.
		if (!in && vehicle->getDriver() != character)
		{
			warn("exit " + command.name + ": the player does not drive it");
			return false;
		}
		// As the end of getting in and out: the seat, the character's links, its seated bits.
		vehicle->setDriver(in ? character : nullptr);
		character->setVehicle(in ? vehicle : nullptr);
		if (in)
		{
			character->flags |= Character::kDriverFlag;
			vehicle->onDriverEnter();
		}
		else
		{
			character->flags &= ~Character::kDriverFlag;
			vehicle->onDriverExit();
		}
		// Getting in or out puts the held values back to their defaults, so an earlier throttle
		// does not carry over. This branch returns before applyInputs; the vehicle receives them
		// at the next call.
		SHeld& inputs = heldFor(command.name);
		inputs = SHeld{command.name};
		return true;
	}
	case DevScript::EC_THROTTLE: heldFor(command.name).throttle = command.input[0]; break;
	case DevScript::EC_STEER: heldFor(command.name).steer = command.input[0]; break;
	case DevScript::EC_STICK:
		// The stick's Y shares its field with the aux command, so whichever ran last wins;
		// throttle and steer keep their values.
		heldFor(command.name).steer2 = command.input[0];
		heldFor(command.name).aux = command.input[1];
		break;
	case DevScript::EC_AUX: heldFor(command.name).aux = command.input[0]; break;
	default: return false;
	}
	applyInputs();
	return true;
}

// Writes the entries of all held vehicles, not just the one last commanded. An entry whose vehicle
// is not found is skipped but kept, and applies again once the name is found.
void DevVehicleCommands::applyInputs()
{
	for (const SHeld& inputs : held())
		if (Vehicle* vehicle = findVehicle(inputs.name))
		{
			vehicle->throttleInput = inputs.throttle;
			vehicle->steerInput = inputs.steer;
			vehicle->steerInput2 = inputs.steer2;
			vehicle->auxInputValue = inputs.aux;
		}
}

// Forgets the entries only; the input fields of the vehicles keep what was last written to them.
void DevVehicleCommands::reset() { held().clear(); }

// Moves the node, the physics body and the navigation record in turn. The node keeps its height,
// and the body takes the point divided by 100: 2500, -400 becomes 25, -4.
void DevVehicleCommands::place(const DevScript::SCommand& command, Vehicle& vehicle)
{
	// The body takes its angle from the node: the rotation first, then the position.
	lumora::core::quaternion rotation;
	// The node turns the opposite way to the body: heading 90 gives minus a quarter turn here and
	// plus a quarter turn in SetXForm.
	rotation.set(0.0f, 0.0f, -command.heading * lumora::core::DEGTORAD);
	vehicle.setRotation(rotation);
	vehicle.setPosition(lumora::core::vector3df(command.at[0], command.at[1], vehicle.getPosition().Z));
	// The chassis faces the heading even where no model node carries the turn to it.
	if (vehicle.body != nullptr)
		vehicle.body->SetXForm(physics::b2Vec2(command.at[0] / 100.0f, command.at[1] / 100.0f),
							   command.heading * lumora::core::DEGTORAD);
	// As a script's placement: the chassis record on the triangle under the point; the wheels
	// take it from there.
	PhysicAttributes* attributes = vehicle.getPhysicAttributes();
	// Without a chassis record the node and body stay moved and the navigation part is left out.
	if (attributes == nullptr || attributes->recordCount < 1)
		return;
	const float point[3] = {command.at[0], command.at[1], vehicle.getPosition().Z};
	BodyRecord& chassis = attributes->records[0];
	if (PhysicAttributes::navMesh().locate(chassis, point))
		attributes->setNavTriangle(chassis.navGroup, chassis.navTriangle, point);
	else
		devvehiclecommands::warn("place " + command.name + ": no navigation triangle under the point");
}

// A vehicle's own box height, so a box from Z -20 to 130 gives 150; other objects, and vehicles
// without a box, get fallback.
float DevVehicleCommands::lookHeight(LevelObject& object, float fallback)
{
	auto* vehicle = dynamic_cast<Vehicle*>(&object);
	const lumora::core::aabbox3df* box = vehicle != nullptr ? vehicle->getBoundingBox() : nullptr;
	return box != nullptr ? box->MaxEdge.Z - box->MinEdge.Z : fallback;
}

// One list for the whole program, made at the first call.
std::vector<DevVehicleCommands::SHeld>& DevVehicleCommands::held()
{
	static std::vector<SHeld> inputs;
	return inputs;
}

// Adds an entry when the name has none. The reference holds only until the next new name, since
// growing the vector may move its entries.
DevVehicleCommands::SHeld& DevVehicleCommands::heldFor(const std::string& name)
{
	for (SHeld& inputs : held())
		if (inputs.name == name)
			return inputs;
	held().push_back(SHeld{name});
	return held().back();
}
