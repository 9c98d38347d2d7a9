#ifndef KESTRANE_TESTS_GAME_CHARACTERS_WEAPONUSERIG_H
#define KESTRANE_TESTS_GAME_CHARACTERS_WEAPONUSERIG_H

#include <memory>
#include <string>
#include <vector>

#include "Game/Kestrane/AnimationManager.h"
#include "Game/Kestrane/Character.h"
#include "Game/Kestrane/SceneAnimationSet.h"
#include "Game/LumoraExtensions/CustomSceneNodeAnimator.h"
#include "fixtures/AnimationTableWriter.h"
#include "lumora_collada/AnimatorTestSupport.h"

namespace weaponuserig
{

//! One animation id of the weapon-use set: whether its clip loops and its layer kind (3: upper).
struct SAnimation
{
	int Id;
	bool Loop;
	std::int32_t Kind;
};

// The aim pose (1), the reload (121) and the shot (127) are upper-body clips as the weapon sets
// give them; the cover and saddle poses sit on the base layer. Animation p has clip p and
// description kDecoys + p; the decoy descriptions 0 to kDecoys - 1 carry other clips on the other
// layer, so code that takes a clip for a description (or the reverse) picks the wrong one.
inline const SAnimation kAnimations[] = {
	{83, true, 2},  {91, false, 3}, {6, false, 2},   {125, false, 2}, {169, false, 2}, {1, false, 3},
	{2, false, 2},  {121, false, 3}, {127, false, 3}, {85, false, 2},  {87, false, 2},  {86, true, 2},
	{134, true, 2}, {156, true, 2}, {159, true, 2},  {103, false, 2}, {3, true, 2},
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
inline int clipOf(int id) { return position(id); }
inline int descriptionOf(int id) { return kDecoys + position(id); }

inline std::vector<animation_tables::SDescription> descriptions()
{
	std::vector<animation_tables::SDescription> out;
	for (int p = 0; p < kAnimationCount; ++p)
	{
		animation_tables::SDescription decoy;
		decoy.Clip = (p + 1) % kAnimationCount;
		decoy.Kind = kAnimations[p].Kind == 3 ? 2 : 3;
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

//! A skeleton with one 1000 ms clip per animation of the set, loaded as shared database 0, the set's
//! tables as the animation manager's, and characters over it, each with its tree built.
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

	struct SBody
	{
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
		std::unique_ptr<Character> character;
	};
	//! Binds a character (a plain one unless given) over a fresh copy of the skeleton; the rig keeps it.
	Character& add(std::unique_ptr<Character> who = nullptr)
	{
		bodies.push_back(std::make_unique<SBody>());
		SBody& body = *bodies.back();
		body.character = who != nullptr ? std::move(who) : std::make_unique<Character>();
		body.root = database->constructScene(device->getVideoDriver(), false);
		body.character->setSceneNode(body.root);
		body.root->updateAbsolutePosition(false);
		CharacterAnimation& anim = body.character->animation;
		anim.tree.build(body.root, set.get(), true, true);
		anim.rootBone = body.root->getSceneNodeFromUID("hips");
		AnimationManager::getInstance()->overlaySet(anim.table, 0);
		anim.enabled = true;
		return *body.character;
	}

	TempDir dir;
	animatortest::StreamingDevice* device = new animatortest::StreamingDevice(dir);
	lumora::collada::CColladaDatabase* database = nullptr;
	std::unique_ptr<SceneAnimationSet> set;
	std::vector<std::unique_ptr<SBody>> bodies;
};

} // namespace weaponuserig

#endif
