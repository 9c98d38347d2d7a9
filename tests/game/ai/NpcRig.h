#ifndef KESTRANE_TESTS_GAME_AI_NPCRIG_H
#define KESTRANE_TESTS_GAME_AI_NPCRIG_H

// Non-player characters on the movement rig's walking figure, for the soak and the benchmarks: each
// over its own copy of the skeleton, shown (so its behaviour runs), with the town's behaviour,
// faction and crime tables loaded from the sample pack.
#include <memory>
#include <string>

#include "Game/AI/BehaviorManager.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/AI/NPC.h"
#include "game/SamplePackFixture.h"
#include "game/characters/CharacterMovementRig.h"
#include "samplepack/SampleTown.h"

namespace npcrig
{
namespace st = sample_town;

//! The pack's behaviours, factions and crimes in the rig's folder, where the managers read them;
//! the behaviours loaded, the wanted level and the factions made afresh. False when the pack lacks one.
inline bool loadTownTables(movementrig::Rig& rig)
{
	for (const char* file : {st::kBehaviorsFile, st::kFactionsFile, st::kMayhemFile})
	{
		const std::string bytes = samplePackBytes(file);
		if (bytes.empty() || !rig.dir.write(file, bytes))
			return false;
	}
	FactionsManager::destroyInstance();
	BehaviorManager::destroy();
	BehaviorManager::load(st::kBehaviorsFile)->resolveScripts();
	WantedLevelManager::destroyInstance();
	WantedLevelManager::forgetTutorialShown();
	return BehaviorManager::getInstance()->getCount() > 0;
}

inline void releaseTownTables()
{
	WantedLevelManager::destroyInstance();
	BehaviorManager::destroy();
	FactionsManager::destroyInstance();
}

//! An NPC of the behaviour and faction standing at `at`, activated; the rig owns it.
template <class T = NPC>
T& add(movementrig::Rig& rig, const lumora::core::vector3df& at, int behaviourId, int faction,
	   int metatype = movementrig::kNpcMetatype)
{
	auto made = std::make_unique<T>();
	T& character = *made;
	rig.characters.push_back(std::move(made));
	movementrig::setKind(character, metatype);
	lumora::collada::CRootSceneNode* root = rig.database->constructScene(rig.device->getVideoDriver(), false);
	character.setSceneNode(root);
	root->drop();
	CharacterAnimation& anim = character.animation;
	anim.tree.build(root, rig.set.get(), true, true);
	anim.rootBone = root->getSceneNodeFromUID("Bip01-node");
	AnimationManager::getInstance()->overlaySet(anim.table, 0);
	anim.enabled = true;
	character.setPosition(at);
	root->updateAbsolutePosition(true);
	character.behaviourId = behaviourId;
	character.faction = faction;
	character.enable();
	character.onActivate();
	return character;
}
} // namespace npcrig

#endif
