#ifndef KESTRANE_TESTS_GAME_ANIMATION_ANIMATORTREETESTSUPPORT_H
#define KESTRANE_TESTS_GAME_ANIMATION_ANIMATORTREETESTSUPPORT_H

#include <string>
#include <vector>

#include "Game/Animation/AnimationManager.h"
#include "Game/Animation/AnimatorTree.h"
#include "Game/Animation/SceneAnimationSet.h"
#include "Game/LumoraExtensions/CustomSceneNodeAnimator.h"
#include "fixtures/AnimationTableWriter.h"
#include "lumora/scene/ITimelineController.h"
#include "lumora_collada/AnimatorTestSupport.h"

namespace animatortreetest
{
namespace at = animation_tables;

inline constexpr int kClipCount = 12;
inline constexpr int kClipMs = 1000;
inline constexpr std::uint32_t kUpperBody = 2;

//! Descriptions by kind, all of clip 0 (requests name their clips themselves).
enum E_DESCRIPTION
{
	ED_PRIMARY,		  // kind 1, looping
	ED_KEEPS_UPPER,	  // kind 2, looping
	ED_UPPER,		  // kind 3
	ED_DIRECTIONAL,	  // kind 4
	ED_DIRECTIONAL_UP, // kind 5
	ED_ONCE			  // kind 1, not looping
};

//! A three-bone skeleton (hips, spine, head) whose clip i runs from i s to i s + 1 s and puts
//! every bone at x = time / 100, in a data folder with the shared database 0 loaded from it and
//! the description table above. Mask row 0 marks the head as the upper body; row 1 is sized only. One data segment
//! per clip, or one for the whole range (no segment boundary is ever crossed).
struct TreeWorld
{
	explicit TreeWorld(bool oneSegment = false) : device(new animatortest::StreamingDevice(dir))
	{
		animatortest::Skeleton skeleton;
		skeleton.Clips.clear();
		skeleton.Segments.clear();
		for (int i = 0; i < kClipCount; ++i)
		{
			skeleton.Clips.push_back({"clip" + std::to_string(i), i * kClipMs, (i + 1) * kClipMs});
			skeleton.Segments.push_back({i * kClipMs, (i + 1) * kClipMs});
		}
		skeleton.RangeEnd = kClipCount * kClipMs;
		if (oneSegment)
			skeleton.Segments = {{0, skeleton.RangeEnd}};
		skeleton.OnDemand = false;
		dir.write("anim.bdae", skeleton.build("anim.bdae"));
		dir.write("desc.gmap", at::descriptionFile({{0, 0, true, 0, -1, 1},
														 {0, 0, true, 0, -1, 2},
														 {0, 0, false, 0, -1, 3},
														 {0, 0, true, 0, -1, 4},
														 {0, 0, true, 0, -1, 5},
														 {0, 0, false, 0, -1, 1}}));
		dir.write("sets.gmap", at::setFile({}));
		AnimationManager::loadInstance("./desc.gmap", "./sets.gmap");
		SceneAnimationSet::getDatabase(0, "anim.bdae");
		animatorMaskRow(0).clear();
		animatorMaskRow(1).clear();
		set = new SceneAnimationSet(0);
		MaskedSceneNodeAnimatorSet* probe = set->createAnimatorSet();
		buildAnimatorMask(*probe, 0, {"head"}, kUpperBody);
		buildAnimatorMask(*probe, 1, {}, 0x1); // row 1 only sized, as the character loading does
		probe->drop();
	}
	~TreeWorld()
	{
		delete set;
		SceneAnimationSet::releaseDatabases();
		AnimationManager::destroy();
		animatorMaskRow(0).clear();
		animatorMaskRow(1).clear();
		device->drop();
	}
	//! A new scene of the skeleton; the caller drops it.
	lumora::collada::CRootSceneNode* scene() const
	{
		return lumora::collada::CColladaDatabase("anim.bdae", &lumora::collada::CColladaDatabase::DefaultFactory)
			.constructScene(device->getVideoDriver(), false);
	}

	TempDir dir;
	//! Its file system roots are the process's: the tables are read from the same folder.
	animatortest::StreamingDevice* device;
	SceneAnimationSet* set = nullptr;
};

inline AnimationRequest request(int clip, int description, int id = 83, bool loop = true)
{
	AnimationRequest r;
	r.clip = clip;
	r.descriptionIndex = description;
	r.animationId = id;
	r.loop = loop;
	return r;
}

//! One character: a scene and its tree, evaluated frame by frame on its own clock.
struct Figure
{
	explicit Figure(const TreeWorld& world, bool upper = true, bool crossFade = true) : held{world.scene()}, root(held.root)
	{
		tree.build(root, world.set, upper, crossFade);
	}
	Figure(const Figure&) = delete;
	Figure& operator=(const Figure&) = delete;

	void frame(int dtMs, int baseId = -1, int upperId = -1)
	{
		tree.update(dtMs, baseId, upperId);
		clock += static_cast<std::uint32_t>(dtMs);
		tree.animateNode(root, clock);
	}
	float boneX(const char* uid) const { return root->getSceneNodeFromUID(uid)->getPosition().X; }
	static const lumora::scene::ITimelineController* timeline(const MaskedSceneNodeAnimatorSet* leaf)
	{
		return leaf != nullptr ? leaf->getTimelineCtrl() : nullptr;
	}
	int baseTime() const { return timeline(tree.getBaseLeaf())->getCurrentTime(); }
	int upperTime() const { return timeline(tree.getUpperLeaf())->getCurrentTime(); }

	//! Drops the scene after the tree, which is declared after it, is gone.
	struct SHeld
	{
		lumora::collada::CRootSceneNode* root;
		~SHeld() { root->drop(); }
	} held;
	lumora::collada::CRootSceneNode* root;
	AnimatorTree tree;
	std::uint32_t clock = 0;
};

} // namespace animatortreetest

#endif
