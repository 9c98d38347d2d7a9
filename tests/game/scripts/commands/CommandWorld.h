#ifndef KESTRANE_TESTS_GAME_SCRIPTS_COMMANDS_COMMANDWORLD_H
#define KESTRANE_TESTS_GAME_SCRIPTS_COMMANDS_COMMANDWORLD_H

// A small world for the character command tables: named people, cars and markers in the object
// manager's active list, each with a scene node where it stands, a current player, and commands
// of one script whose names the test sets.
#include <cstring>
#include <memory>
#include <vector>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Car.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/PhysicAttributes.h"
#include "Generated/RecordReader.h"
#include "game/scripts/commands/CommandRecords.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "memory/TrackedAllocator.h"

namespace commandworld
{
using lumora::core::vector3df;

constexpr int kNpcCategory = 8;
constexpr int kPlayerCategory = 11;
constexpr int kCarCategory = 3;
constexpr int kMarkerCategory = 14;

using commandrecords::addCommand;
using commandrecords::setText;

class World
{
public:
	World()
	{
		PhysicAttributes::createWorld();
		objects = GameObjectManager::createInstance();
	}
	~World()
	{
		for (LevelObject* object : listed)
			objects->takeOutOfLists(object);
		Player::currentPlayer = nullptr;
		people.clear();
		thePlayer.reset();
		for (Vehicle* car : cars)
			delete car;
		markers.clear();
		GameObjectManager::destroyInstance();
		PhysicAttributes::destroyWorld();
	}
	World(const World&) = delete;
	World& operator=(const World&) = delete;

	Character& person(const char* name, const vector3df& at = {}, int category = kNpcCategory)
	{
		people.push_back(std::make_unique<Character>());
		Character& c = *people.back();
		c.setCategory(category);
		place(c, name, at);
		return c;
	}
	//! The current player, of the player's category.
	Player& player(const char* name, const vector3df& at = {})
	{
		thePlayer = std::make_unique<Player>();
		thePlayer->setCategory(kPlayerCategory);
		place(*thePlayer, name, at);
		Player::currentPlayer = thePlayer.get();
		return *thePlayer;
	}
	Car& car(const char* name, const vector3df& at = {})
	{
		auto* made = new Car;
		cars.push_back(made);
		made->setCategory(kCarCategory);
		place(*made, name, at);
		return *made;
	}
	LevelObject& marker(const char* name, const vector3df& at = {}, int category = kMarkerCategory)
	{
		markers.push_back(std::make_unique<LevelObject>());
		LevelObject& m = *markers.back();
		m.setCategory(category);
		place(m, name, at);
		return m;
	}
	//! The character drives (or with the passenger bit rides) the car.
	static void seat(Character& character, Car& ride, std::uint32_t bit = Character::kDriverFlag)
	{
		character.setVehicle(&ride);
		character.flags |= bit;
		if (bit == Character::kDriverFlag)
			ride.setDriver(&character);
	}
	//! Names an object made elsewhere and lists it; it must outlive the world.
	void name(LevelObject& object, const char* name)
	{
		object.setName(name);
		objects->addObject(&object, GameObjectManager::kActive);
		listed.push_back(&object);
	}
	static void moveTo(LevelObject& object, const vector3df& at)
	{
		object.setPosition(at);
		object.getSceneNode()->updateAbsolutePosition(false);
	}

	Script script{16, Script::kAiBank};

private:
	void place(LevelObject& object, const char* name, const vector3df& at)
	{
		auto* node = new lumora::scene::CEmptySceneNode();
		object.setSceneNode(node);
		node->drop();
		object.setFlags(object.getFlags() | LevelObject::kFlagEnabled);
		moveTo(object, at);
		object.setName(name);
		objects->addObject(&object, GameObjectManager::kActive);
		listed.push_back(&object);
	}

	GameObjectManager* objects = nullptr;
	std::vector<LevelObject*> listed;
	std::vector<std::unique_ptr<Character>> people;
	std::unique_ptr<Player> thePlayer;
	std::vector<Vehicle*> cars;
	std::vector<std::unique_ptr<LevelObject>> markers;
};

} // namespace commandworld

#endif
