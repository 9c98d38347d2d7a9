#ifndef KESTRANE_TESTS_GAME_WORLD_DRIVERMETATYPEFIXTURE_H
#define KESTRANE_TESTS_GAME_WORLD_DRIVERMETATYPEFIXTURE_H

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Game/AI/BehaviorManager.h"
#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/Character.h"
#include "Game/Vehicles/Car.h"
#include "IO/Audio/CharacterSFXManager.h"
#include "brix/Fs.h"
#include "fixtures/AnimationTableWriter.h"
#include "fixtures/BehaviorWriter.h"
#include "fixtures/CharacterSoundFXWriter.h"
#include "fixtures/DataTree.h"
#include "game/characters/CharacterRecordSupport.h"
#include "game/weapons/WeaponTestWorld.h"
#include "game/world/GameObjectManagerFixture.h"

namespace gameobjects
{
//! What any character needs to be made, in the tree's data folder: a sound row, empty animation
//! descriptions and 30 sets (loaded); fire effects are off.
inline void writeCharacterMakings(DataTree& tree, brix::Fs& roots)
{
	Character::fireEffectsEnabled = false;
	roots.SetDataDir(tree.data.c_str());
	tree.writeData("CharacterSoundFX.gmap", CharacterSoundFXWriter().row("Ped", {}).bytes());
	CharacterSFXManager::destroyInstance();
	ASSERT_TRUE(tree.writeData("desc.gmap", animation_tables::descriptionFile({{}, {}})));
	ASSERT_TRUE(tree.writeData("sets.gmap", animation_tables::setFile(std::vector<animation_tables::SSet>(30))));
	AnimationManager::loadInstance("desc.gmap", "sets.gmap");
}

//! The object factory with two character metatypes a car can name as its drivers (38 and 39), what
//! a character needs to be made (animation sets, a sound row, its weapon template) and the
//! behaviours "Civilian" and "Agressive_noPath". Cars are made with `car`; their drivers are
//! destroyed with the manager.
class DriverMetatypeFixture : public ObjectsFixture
{
protected:
	static constexpr int kDriverA = 38;
	static constexpr int kDriverB = 39;
	static constexpr int kDriverCategory = 8;
	static constexpr int kCarMetatype = 200;
	static constexpr int kCarCategory = 3;

	void SetUp() override
	{
		ObjectsFixture::SetUp();
		writeCharacterMakings(tree, roots);
		std::map<int, std::string> records;
		records[117] = weapontest::weaponRecordBytes(head(7, "Gun"), weapontest::gun(3));
		records[kDriverA] = charactertest::characterRecord(head(8, "DriverA"), charactertest::SCharacterTail());
		records[kDriverB] = charactertest::characterRecord(head(8, "DriverB"), charactertest::SCharacterTail());
		ASSERT_TRUE(tree.writeData("metatypes.gmap", low::metatypeTable(records)));
		ASSERT_TRUE(manager->loadMetatypes("metatypes.gmap"));
		LevelObject::setCategoryOf(kDriverA, kDriverCategory);
		LevelObject::setCategoryOf(kDriverB, kDriverCategory);
		LevelObject::setCategoryOf(kCarMetatype, kCarCategory);
		std::vector<behavior_writer::SBehavior> behaviours(2);
		behaviours[0].Name = "Civilian";
		behaviours[1].Name = "Agressive_noPath";
		ASSERT_TRUE(tree.writeData("Behaviors_pyarray.bin", behavior_writer::file(behaviours)));
		BehaviorManager::destroy();
		ASSERT_NE(BehaviorManager::load("Behaviors_pyarray.bin"), nullptr);
	}
	void TearDown() override
	{
		for (Car& made : cars)
		{
			if (LevelObject* driver = made.getDriver(); driver != nullptr && driver->ownerList != nullptr)
				manager->destroyObject(driver);
			manager->takeOutOfLists(&made);
		}
		ObjectsFixture::TearDown();
		BehaviorManager::destroy();
		AnimationManager::destroy();
		CharacterSFXManager::destroyInstance();
		Character::fireEffectsEnabled = true;
	}
	//! A listed car of the name at x = 100 i, naming the driver metatypes given.
	Car& car(int i, const char* name, std::vector<std::int32_t> drivers)
	{
		Car& made = cars[i];
		made.setMetatype(kCarMetatype);
		made.setCategory(kCarCategory);
		made.setName(name);
		made.setPosition(lumora::core::vector3df(100.0f * static_cast<float>(i), 50.0f, 0));
		made.templateList = std::move(drivers);
		manager->addObject(&made, GameObjectManager::kActive);
		return made;
	}

	DataTree tree;
	brix::Fs roots;
	Car cars[3];
};

} // namespace gameobjects

#endif
