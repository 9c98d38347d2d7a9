#ifndef KESTRANE_TESTS_GAME_ANIMATION_SKELETONRIG_H
#define KESTRANE_TESTS_GAME_ANIMATION_SKELETONRIG_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/Character.h"
#include "Game/Animation/SceneAnimationSet.h"
#include "Game/LumoraExtensions/CustomSceneNodeAnimator.h"
#include "fixtures/AnimationTableWriter.h"
#include "lumora_collada/AnimatorTestSupport.h"

namespace skeletonrig
{

//! One animation id of a test set: whether its clip loops and its layer kind.
struct SAnimation
{
	int Id;
	bool Loop;
	std::int32_t Kind;
};

//! An id's place in a set of count animations, -1 when it has none.
inline int position(const SAnimation* animations, int count, int id)
{
	for (int p = 0; p < count; ++p)
		if (animations[p].Id == id)
			return p;
	return -1;
}

// Animation p has clip p and description count + p; descriptions 0 to count - 1 are decoys whose
// index equals a clip and whose layer is decoyKind of the real one, so code that takes a clip for
// a description (or the reverse) picks the wrong layer.
inline std::vector<animation_tables::SDescription> descriptions(const SAnimation* animations, int count,
                                                                std::int32_t (*decoyKind)(std::int32_t))
{
	std::vector<animation_tables::SDescription> out;
	for (int p = 0; p < count; ++p)
	{
		animation_tables::SDescription decoy;
		decoy.Clip = (p + 1) % count;
		decoy.Kind = decoyKind(animations[p].Kind);
		out.push_back(decoy);
	}
	for (int p = 0; p < count; ++p)
	{
		animation_tables::SDescription d;
		d.Clip = p;
		d.Loop = animations[p].Loop;
		d.Kind = animations[p].Kind;
		out.push_back(d);
	}
	return out;
}

//! The character set giving animation p description count + p.
inline animation_tables::SSet characterSet(const SAnimation* animations, int count)
{
	animation_tables::SSet set;
	for (int p = 0; p < count; ++p)
		set.Entries.emplace_back(animations[p].Id, count + p);
	return set;
}

//! One 1000 ms clip per animation, named "a" and its id.
inline std::vector<SClipLayout> clips(const SAnimation* animations, int count)
{
	std::vector<SClipLayout> out;
	for (int p = 0; p < count; ++p)
		out.push_back({"a" + std::to_string(animations[p].Id), 0, 1000});
	return out;
}

//! A scene root dropped when the holder goes; held ahead of the character bound to it.
struct SRootHold
{
	lumora::collada::CRootSceneNode* node = nullptr;
	SRootHold() = default;
	SRootHold(const SRootHold&) = delete;
	SRootHold& operator=(const SRootHold&) = delete;
	~SRootHold()
	{
		if (node)
			node->drop();
	}
};

//! A skeleton (hips > spine > head > tip) with the given clips loaded as shared database 0, the given
//! tables as the animation manager's, and row 0's mask over the upper body so a layered
//! configuration leaves the legs to the base clip.
struct SharedRig
{
	SharedRig(const std::vector<SClipLayout>& clipList, const std::string& descriptionBytes, const std::string& setBytes)
	{
		animatortest::Skeleton skeleton;
		skeleton.Bones = {"hips", "spine", "head", "tip"};
		skeleton.Clips = clipList;
		dir.write("body.bdae", skeleton.build("body.bdae"));
		dir.write("desc.gmap", descriptionBytes);
		dir.write("sets.gmap", setBytes);
		SceneAnimationSet::releaseDatabases();
		database = SceneAnimationSet::getDatabase(0, "body.bdae");
		AnimationManager::loadInstance("desc.gmap", "sets.gmap");
		set = std::make_unique<SceneAnimationSet>(0);
		animatorMaskRow(0).clear();
		MaskedSceneNodeAnimatorSet probe(set->getSet());
		buildAnimatorMask(probe, 0, {"spine", "head"}, 1);
	}
	SharedRig(const SharedRig&) = delete;
	SharedRig& operator=(const SharedRig&) = delete;
	//! Bodies of a derived rig are gone by now.
	~SharedRig()
	{
		set.reset();
		animatorMaskRow(0).clear();
		AnimationManager::destroy();
		SceneAnimationSet::releaseDatabases();
		device->drop();
	}

	//! A fresh copy of the skeleton held by hold, with character bound to it and its tree built with
	//! every configuration.
	void bind(SRootHold& hold, Character& character, const char* rootBone, bool placeFirst)
	{
		hold.node = database->constructScene(device->getVideoDriver(), false);
		character.setSceneNode(hold.node);
		if (placeFirst)
			hold.node->updateAbsolutePosition(false);
		CharacterAnimation& anim = character.animation;
		anim.tree.build(hold.node, set.get(), true, true);
		anim.rootBone = hold.node->getSceneNodeFromUID(rootBone);
		AnimationManager::getInstance()->overlaySet(anim.table, 0);
		anim.enabled = true;
	}

	TempDir dir;
	animatortest::StreamingDevice* device = new animatortest::StreamingDevice(dir);
	lumora::collada::CColladaDatabase* database = nullptr;
	std::unique_ptr<SceneAnimationSet> set;
};

} // namespace skeletonrig

#endif
