#ifndef KESTRANE_TESTS_GAME_ANIMATION_CHARACTERANIMATIONTESTSUPPORT_H
#define KESTRANE_TESTS_GAME_ANIMATION_CHARACTERANIMATIONTESTSUPPORT_H

#include <memory>
#include <string>
#include <vector>

#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/Character.h"
#include "Game/Animation/SceneAnimationSet.h"
#include "Game/LumoraExtensions/CustomSceneNodeAnimator.h"
#include "fixtures/RecordWriter.h"
#include "game/animation/SkeletonRig.h"
#include "lumora_collada/AnimatorTestSupport.h"

namespace charanimtest
{

//! One description of the test table: clip, loop, root-motion mode, sound cue, kind.
struct SDescription
{
	std::int32_t clip;
	bool loop;
	std::int32_t mode;
	std::int32_t cue;
	std::int32_t kind;
};

// The test table. Clips of the skeleton: 0 idle, 1 walk and 4 once over 0-1000 ms, 2 wave and 3 place
// over 1000-2000 ms; the hips move 10 units a second along x, the unanimated "tip" moves only by hand.
enum E_DESCRIPTION
{
	ED_IDLE,      // clip 0, looping, kind 2 (the upper layer plays over it)
	ED_WALK,      // clip 1, looping, root motion 7, cue table 0, kind 2
	ED_WAVE,      // clip 2, upper body, kind 3
	ED_PLACE,     // clip 3, root placement 8, kind 1
	ED_ONCE,      // clip 4, not looping, kind 1
	ED_WALK_KEEP, // clip 1, looping, root motion 9, kind 1
	ED_COUNT
};
inline const SDescription kDescriptions[ED_COUNT] = {
	{0, true, 0, -1, 2}, {1, true, 7, 0, 2}, {2, false, 0, -1, 3}, {3, false, 8, -1, 1}, {4, false, 0, -1, 1},
	{1, true, 9, -1, 1}};

inline std::string descriptionFile()
{
	RecordWriter out;
	out.writeInt32(ED_COUNT);
	for (const SDescription& d : kDescriptions)
		out.writeInt32(d.clip).writeInt32(0).writeBool(d.loop).writeInt32(d.mode).writeInt32(d.cue).writeInt32(d.kind);
	return out.bytes();
}

inline std::string setFile()
{
	RecordWriter out;
	out.writeInt32(1);
	for (int i = 0; i < AnimationSet::kEntryCount; ++i)
		out.writeInt32(i < ED_COUNT ? i : AnimationSet::kNoEntry);
	return out.bytes();
}

//! The request the character's play operation makes of a description (animation id = its index).
inline AnimationRequest request(int description)
{
	AnimationRequest r;
	const SDescription& d = kDescriptions[description];
	r.clip = d.clip;
	r.loop = d.loop;
	r.rootMotionMode = d.mode;
	r.animationId = description;
	r.descriptionIndex = description;
	return r;
}

//! The skeleton with the four clips, written into the data folder and loaded as shared database 0,
//! the test table as the animation manager's, and characters on it.
struct Rig : skeletonrig::SharedRig
{
	Rig()
	  : SharedRig({{"idle", 0, 1000}, {"walk", 0, 1000}, {"wave", 1000, 2000}, {"place", 1000, 2000}, {"once", 0, 1000}},
	              descriptionFile(), setFile())
	{
	}

	//! A character over its own copy of the skeleton, its tree built with every configuration.
	struct SBody
	{
		//! Dropped after the character, whose tree is bound to it.
		skeletonrig::SRootHold held;
		lumora::collada::CRootSceneNode*& root = held.node;
		Character character;
		lumora::scene::ISceneNode* bone(const char* uid) const { return root->getSceneNodeFromUID(uid); }
	};
	SBody& add(const char* rootBone = "hips")
	{
		bodies.push_back(std::make_unique<SBody>());
		SBody& body = *bodies.back();
		bind(body.held, body.character, rootBone, false);
		return body;
	}

	std::vector<std::unique_ptr<SBody>> bodies;
};

} // namespace charanimtest

#endif
