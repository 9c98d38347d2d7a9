// Opcode 160: the drivers it races, spawned into an empty car from the car's driver metatypes.

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/Character.h"
#include "Game/Vehicles/Car.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Game/Scripts/ScriptCommandsWanted.h"
#include "Game/Story/CheckpointRace.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/Path.h"
#include "IO/Audio/CharacterSFXManager.h"
#include "brix/Fs.h"
#include "memory/TrackedAllocator.h"
#include "fixtures/AnimationTableWriter.h"
#include "fixtures/CharacterSoundFXWriter.h"
#include "fixtures/DataTree.h"
#include "fixtures/LogCapture.h"
#include "game/characters/CharacterRecordSupport.h"
#include "game/weapons/WeaponTestWorld.h"
#include "game/scripts/commands/CommandRecords.h"
#include "game/world/DriverMetatypeFixture.h"
#include "game/world/GameObjectManagerFixture.h"

namespace raceopponenttest
{
using namespace gameobjects;

using commandrecords::setText;

//! The object factory with a race driver metatype (38) and what a character needs to be made: the
//! animation sets, a sound row and its weapon template. A path "RacePath" is in the level.
class RaceOpponentCommands : public ObjectsFixture
{
protected:
	static constexpr int kDriverMetatype = 38;

	void SetUp() override
	{
		// The base runs first, since manager, used below, comes from it. The metatype file has to
		// be written before loadMetatypes() reads it. The path is a fixture member that the
		// manager merely lists, so TearDown() takes it out again.
		ObjectsFixture::SetUp();
		writeCharacterMakings(tree, roots);
		std::map<int, std::string> records;
		records[117] = weapontest::weaponRecordBytes(head(7, "Gun"), weapontest::gun(3));
		records[kDriverMetatype] = charactertest::characterRecord(head(8, "RaceDriver"), charactertest::SCharacterTail());
		ASSERT_TRUE(tree.writeData("metatypes.gmap", low::metatypeTable(records)));
		ASSERT_TRUE(manager->loadMetatypes("metatypes.gmap"));
		path.setName("RacePath");
		path.addPoint(lumora::core::vector3df(0, 0, 0));
		manager->addObject(&path, GameObjectManager::kActive);
	}
	void TearDown() override
	{
		// The race is stopped before the drivers it points to are destroyed.
		StoryManager::getInstance()->getRace().stop();
		for (Car& car : cars)
		{
			// Only a driver that is in an object list is the manager's to destroy; the seated
			// characters are members of the fixture and are not added to one.
			if (LevelObject* driver = car.getDriver(); driver != nullptr && driver->ownerList != nullptr)
				manager->destroyObject(driver);
			// The cars and the path live in the fixture, so they leave the lists instead of being
			// destroyed, and do so before the base TearDown() runs.
			manager->takeOutOfLists(&car);
		}
		manager->takeOutOfLists(&path);
		ObjectsFixture::TearDown();
		AnimationManager::destroy();
		CharacterSFXManager::destroyInstance();
		Character::fireEffectsEnabled = true;
	}
	//! An opcode-160 command for the named car on "RacePath" at the speed.
	AddRaceOpponentCommand* opponentCommand(const char* carName, int speed, const char* pathName = "RacePath")
	{
		auto* command = static_cast<AddRaceOpponentCommand*>(
			getScriptCommandFactory(AddRaceOpponentCommand::kOpcode)(&script));
		setText(command->m_field1, carName);
		setText(command->m_field2, pathName);
		command->m_field3 = speed;
		// The command is handed to the script, so tests do not delete it; they drive it by calling
		// enter() and poll() on it directly.
		script.addCommand(command);
		return command;
	}
	void placeCar(int index, const char* name)
	{
		cars[index].setName(name);
		// Cars stand 100 units apart along x, so car 3 is at 300.
		cars[index].setPosition(lumora::core::vector3df(100.0f * static_cast<float>(index), 0, 0));
		manager->addObject(&cars[index], GameObjectManager::kActive);
	}

	DataTree tree;
	brix::Fs roots;
	Path path;
	Car cars[4];
	Character seated[3];
	Script script{20, Script::kStoryBank};
};

TEST_F(RaceOpponentCommands, AnEmptyCarGetsADriverOfItsListAndAFourthOpponentIsNotAdded)
{
	placeCar(0, "RaceCar1");
	// One entry in the list, so the metatype of the spawned driver is certain.
	cars[0].templateList = {kDriverMetatype};
	AddRaceOpponentCommand* spawning = opponentCommand("RaceCar1", 40);
	spawning->enter();
	EXPECT_TRUE(spawning->poll(40));
	auto* driver = dynamic_cast<Character*>(cars[0].getDriver());
	ASSERT_NE(driver, nullptr) << "a driver of metatype 38";
	EXPECT_EQ(driver->getMetatype(), kDriverMetatype);
	EXPECT_EQ(driver->getVehicle(), &cars[0]);
	EXPECT_EQ(driver->path, &path);
	// 40 km/h is 40 * 1000 / 3600, about 11.11 m/s.
	EXPECT_FLOAT_EQ(cars[0].cruiseSpeed, 40.0f * 1000.0f / 3600.0f);
	CheckpointRace& race = StoryManager::getInstance()->getRace();
	ASSERT_EQ(race.getOpponentCount(), 1);
	EXPECT_EQ(race.getOpponent(0).character, driver);

	const char* names[] = {"RaceCar2", "RaceCar3", "RaceCar4"};
	// These cars already have a driver, so the seated character itself is entered and none is
	// spawned. Cars 1 and 2 fill opponents 1 and 2; car 3 finds three opponents and is left out,
	// yet its command still completes.
	for (int i = 1; i < 4; i++)
	{
		placeCar(i, names[i - 1]);
		seated[i - 1].vehicle = &cars[i];
		cars[i].setDriver(&seated[i - 1]);
		AddRaceOpponentCommand* command = opponentCommand(names[i - 1], 35);
		command->enter();
		EXPECT_TRUE(command->poll(40)) << names[i - 1] << " completes";
	}
	EXPECT_EQ(race.getOpponentCount(), 3);
	EXPECT_EQ(race.getOpponent(2).character, &seated[1]) << "the fourth is not in the race";
	// Stopped while the characters are still linked. Then both halves of each link are cleared,
	// because seated is destroyed before cars and TearDown() would otherwise still find these
	// drivers.
	race.stop();
	for (int i = 1; i < 4; i++)
	{
		cars[i].setDriver(nullptr);
		seated[i - 1].vehicle = nullptr;
	}
}

TEST_F(RaceOpponentCommands, WhatIsMissingAddsNoOneWithOneLogLine)
{
	placeCar(0, "RaceCar1");
	placeCar(1, "RaceCar2");
	// Only RaceCar2 can have a driver made for it, so in its case the path is the one thing
	// missing.
	cars[1].templateList = {kDriverMetatype};
	struct SCase
	{
		const char* what;
		const char* car;
		const char* path;
	};
	const SCase cases[] = {
		{"a car without driver metatypes", "RaceCar1", "RacePath"},
		{"a path that names nothing", "RaceCar2", "NoSuchPath"},
		{"a car that names nothing", "NoSuchCar", "RacePath"},
	};
	for (const SCase& c : cases)
	{
		LogCapture log(lumora::ELL_WARNING);
		AddRaceOpponentCommand* command = opponentCommand(c.car, 40, c.path);
		command->enter();
		// The command answers true on failure too, so a bad name does not hold up the script.
		EXPECT_TRUE(command->poll(40)) << c.what;
		EXPECT_EQ(StoryManager::getInstance()->getRace().getOpponentCount(), 0) << c.what;
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << c.what << ": " << log.text();
	}
	EXPECT_EQ(cars[0].getDriver(), nullptr);
	EXPECT_EQ(cars[1].getDriver(), nullptr) << "no driver spawned for a race it cannot join";
}

} // namespace raceopponenttest
