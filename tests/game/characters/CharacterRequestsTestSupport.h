#ifndef KESTRANE_TESTS_GAME_CHARACTERS_CHARACTERREQUESTSTESTSUPPORT_H
#define KESTRANE_TESTS_GAME_CHARACTERS_CHARACTERREQUESTSTESTSUPPORT_H

#include <memory>
#include <string>
#include <vector>

#include "Game/Kestrane/AnimationManager.h"
#include "Game/Kestrane/Character.h"
#include "Game/Kestrane/SceneAnimationSet.h"
#include "Game/LumoraExtensions/CustomSceneNodeAnimator.h"
#include "fixtures/AnimationTableWriter.h"
#include "lumora_collada/AnimatorTestSupport.h"

namespace charrequests
{

//! One animation id of the test set: whether its clip loops, its layer kind and root-motion mode.
struct SAnimation
{
	int Id;
	bool Loop;
	std::int32_t Kind;
};

// The ids the request and locomotion code plays. Animation p of this list has clip p and
// description kDecoys + p, so descriptions and clips are numbered apart; descriptions 0 to
// kDecoys - 1 are decoys whose index equals a clip and whose layer is the other one, so code that
// takes a clip for a description picks the wrong layer.
inline const SAnimation kAnimations[] = {
	{83, true, 2},   {91, false, 2},  {6, false, 2},   {125, false, 2}, {169, false, 2}, {3, true, 2},
	{5, true, 2},    {123, true, 2},  {164, true, 2},  {131, true, 2},  {132, true, 2},  {133, true, 2},
	{134, true, 2},  {147, false, 1}, {75, false, 1},  {103, false, 2}, {121, false, 3}, {122, false, 3},
	{148, false, 3}, {127, false, 3}, {1, false, 1},   {2, true, 2},    {156, true, 4},  {141, false, 1},
	{77, false, 1},  {94, false, 1},  {110, false, 1}, {111, true, 3},
};
inline constexpr int kAnimationCount = static_cast<int>(sizeof(kAnimations) / sizeof(kAnimations[0]));
inline constexpr int kDecoys = kAnimationCount;

inline int position(int id)
{
	for (int p = 0; p < kAnimationCount; ++p)
		if (kAnimations[p].Id == id)
			return p;
	return -1;
}
//! The clip and the description of an id of the test set.
inline int clipOf(int id) { return position(id); }
inline int descriptionOf(int id) { return kDecoys + position(id); }
inline bool isUpperKind(std::int32_t kind) { return kind == 3 || kind == 5; }

inline std::vector<animation_tables::SDescription> descriptions()
{
	std::vector<animation_tables::SDescription> out;
	for (int p = 0; p < kAnimationCount; ++p)
	{
		animation_tables::SDescription decoy;
		decoy.Clip = (p + 1) % kAnimationCount;
		decoy.Kind = isUpperKind(kAnimations[p].Kind) ? 1 : 3;
		out.push_back(decoy);
	}
	for (int p = 0; p < kAnimationCount; ++p)
	{
		animation_tables::SDescription d;
		d.Clip = p;
		d.Loop = kAnimations[p].Loop;
		d.Kind = kAnimations[p].Kind;
		out.push_back(d);
	}
	return out;
}

inline animation_tables::SSet characterSet()
{
	animation_tables::SSet set;
	for (int p = 0; p < kAnimationCount; ++p)
		set.Entries.emplace_back(kAnimations[p].Id, kDecoys + p);
	return set;
}

//! A skeleton with one clip of 1000 ms per animation of the test set, its database loaded as the
//! shared database 0, the test tables as the animation manager's, and characters over it.
struct Rig
{
	Rig()
	{
		animatortest::Skeleton skeleton;
		skeleton.Bones = {"hips", "spine", "head", "tip"};
		skeleton.Clips.clear();
		for (int p = 0; p < kAnimationCount; ++p)
			skeleton.Clips.push_back({"a" + std::to_string(kAnimations[p].Id), 0, 1000});
		dir.write("body.bdae", skeleton.build("body.bdae"));
		dir.write("desc.gmap", animation_tables::descriptionFile(descriptions()));
		dir.write("sets.gmap", animation_tables::setFile({characterSet()}));
		SceneAnimationSet::releaseDatabases();
		database = SceneAnimationSet::getDatabase(0, "body.bdae");
		AnimationManager::loadInstance("desc.gmap", "sets.gmap");
		set = std::make_unique<SceneAnimationSet>(0);
		// Row 0's upper body, so a layered configuration leaves the legs to the base clip.
		animatorMaskRow(0).clear();
		MaskedSceneNodeAnimatorSet probe(set->getSet());
		buildAnimatorMask(probe, 0, {"spine", "head"}, 1);
	}
	~Rig()
	{
		bodies.clear();
		set.reset();
		animatorMaskRow(0).clear();
		AnimationManager::destroy();
		SceneAnimationSet::releaseDatabases();
		device->drop();
	}

	//! A character over its own copy of the skeleton, its tree built with every configuration.
	struct SBody
	{
		//! Dropped after the character, whose tree is bound to it.
		struct SRoot
		{
			lumora::collada::CRootSceneNode* node = nullptr;
			~SRoot()
			{
				if (node)
					node->drop();
			}
		} held;
		lumora::collada::CRootSceneNode*& root = held.node;
		Character character;
	};
	SBody& add()
	{
		bodies.push_back(std::make_unique<SBody>());
		SBody& body = *bodies.back();
		body.root = database->constructScene(device->getVideoDriver(), false);
		body.character.setSceneNode(body.root);
		body.root->updateAbsolutePosition(false);
		CharacterAnimation& anim = body.character.animation;
		anim.tree.build(body.root, set.get(), true, true);
		anim.rootBone = body.root->getSceneNodeFromUID("hips");
		AnimationManager::getInstance()->overlaySet(anim.table, 0);
		anim.enabled = true;
		return body;
	}

	TempDir dir;
	animatortest::StreamingDevice* device = new animatortest::StreamingDevice(dir);
	lumora::collada::CColladaDatabase* database = nullptr;
	std::unique_ptr<SceneAnimationSet> set;
	std::vector<std::unique_ptr<SBody>> bodies;
};

} // namespace charrequests

#endif
