#ifndef KESTRANE_TESTS_GAME_CHARACTERS_CHARACTERLIFECYCLETESTSUPPORT_H
#define KESTRANE_TESTS_GAME_CHARACTERS_CHARACTERLIFECYCLETESTSUPPORT_H

#include <utility>
#include <vector>

#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/Character.h"
#include "IO/Audio/CharacterSFXManager.h"
#include "brix/Fs.h"
#include "fixtures/AnimationTableWriter.h"
#include "fixtures/CharacterSoundFXWriter.h"
#include "fixtures/DataTree.h"
#include "game/world/GameObjectManagerFixture.h"

namespace charactertest
{
//! A character that notes the events, forgotten objects and deaths it is told of.
class ProbeCharacter : public Character
{
public:
	void onEvent(int code) override
	{
		events.push_back(code);
		Character::onEvent(code);
	}
	void forgetObject(const GameEvent& event) override { forgotten.push_back(event.getType()); }
	void die(bool animated, bool dropLoot) override { deaths.emplace_back(animated, dropLoot); }

	std::vector<int> events;
	std::vector<int> forgotten;
	std::vector<std::pair<bool, bool>> deaths;
};

//! A level's object manager with the character tables loaded from a data folder of writer-made
//! files: 30 animation sets (the shared ones included), one sound row. No fire effect is pooled.
class CharacterWorld : public gameobjects::ObjectsFixture
{
protected:
	void SetUp() override
	{
		ObjectsFixture::SetUp();
		Character::fireEffectsEnabled = false;
		roots.SetDataDir(tree.data.c_str());
		tree.writeData("CharacterSoundFX.gmap", CharacterSoundFXWriter().row("Ped", {}).bytes());
		CharacterSFXManager::destroyInstance();
		tree.writeData("desc.gmap", animation_tables::descriptionFile({{}, {}}));
		tree.writeData("sets.gmap", animation_tables::setFile(std::vector<animation_tables::SSet>(30)));
		AnimationManager::loadInstance("desc.gmap", "sets.gmap");
	}
	void TearDown() override
	{
		destroyObjects();
		ObjectsFixture::TearDown();
		AnimationManager::destroy();
		CharacterSFXManager::destroyInstance();
		Character::fireEffectsEnabled = true;
	}
	void destroyObjects()
	{
		for (int kind = 0; kind < GameObjectManager::kListCount; ++kind)
			while (LevelObject* first = manager->getList(kind).GetFirst())
				manager->destroyObject(first);
	}
	//! A new character listed in a list kind (the manager owns it).
	template <class T = ProbeCharacter>
	T* listed(int kind)
	{
		T* made = new T();
		manager->addObject(made, kind);
		return made;
	}

	DataTree tree;
	brix::Fs roots;
};
} // namespace charactertest

#endif
