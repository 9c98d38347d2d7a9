#ifndef GAME_CHARACTERS_CHARACTERANIMATION_H
#define GAME_CHARACTERS_CHARACTERANIMATION_H

#include <cstdint>

#include "Game/Animation/AnimationRequest.h"
#include "Game/Animation/AnimationSet.h"
#include "Game/Animation/AnimatorTree.h"

namespace lumora::scene
{
class ISceneNode;
}
class Character;

//! A character's animation playback: its resolved table of animation ids, what its base
//! (full-body) and upper-body layers play, and the clock its animator tree is evaluated at. It
//! sends requests to the right layer, reconfigures the tree, and each frame advances the clock,
//! plays the player's sound cues, turns the root bone's motion into the body's velocity and
//! calls the end callback of a finished clip. Works on fixed records: nothing is allocated per
//! request or per frame.
class CharacterAnimation
{
public:
	//! Root-motion modes of a description.
	static constexpr std::int32_t kRootMotionMove = 7;
	static constexpr std::int32_t kRootMotionPlace = 8;
	static constexpr std::int32_t kRootMotionMoveKeepHeight = 9;
	//! Axis modes: which components of the root bone's position are cleared.
	enum E_AXIS_MODE : std::int32_t
	{
		EAM_X = 1,
		EAM_Y = 2,
		EAM_Z = 3,
		EAM_XY = 4,
		EAM_XZ = 5,
		EAM_YZ = 6,
		EAM_XYZ = 7
	};

	explicit CharacterAnimation(Character* owner);
	CharacterAnimation(const CharacterAnimation&) = delete;
	CharacterAnimation& operator=(const CharacterAnimation&) = delete;

	//! Sends the request to its layer; true when a new clip started. Ignored while not enabled,
	//! for clip -1 and for a description outside the table.
	bool play(const AnimationRequest& request, int blendMs);
	//! One frame of dtMs: the base layer's done flag, false while the base loops, true when not
	//! enabled.
	bool update(int dtMs);

	bool isBaseLayerDone() const { return base.done; }
	bool isUpperLayerDone() const { return upper.done; }
	bool isLayerDone(bool baseLayer) const { return baseLayer ? base.done : upper.done; }
	//! Whether the base layer plays the table's entry of id (a negative id: the base clip).
	bool isPlaying(int id) const { return isPlayingOnLayer(id, true); }
	bool isPlayingOnLayer(int id, bool baseLayer) const;
	bool isPlayingUpper(int id) const { return isPlayingOnLayer(id, false); }

	//! Clears the axis mode's components of p.
	static void clearAxes(float p[3], int axisMode);

	//! The resolved entries of ids 0 to 170 (description indexes).
	AnimationSet table;
	//! The character's own animation set.
	std::int32_t setIndex = -1;
	Character* owner;
	lumora::scene::ISceneNode* rootBone = nullptr;
	//! The model's other nodes the character reads: its shadow, its head and its mesh (the
	//! bounding node); none until an animation set is bound.
	lumora::scene::ISceneNode* shadowNode = nullptr;
	lumora::scene::ISceneNode* headNode = nullptr;
	lumora::scene::ISceneNode* meshNode = nullptr;
	void* characterData[2] = {};
	bool enabled = false;
	AnimatorTree tree;
	//! Filled by the character's play operation.
	AnimationRequest incoming;
	AnimationRequest base;
	AnimationRequest upper;
	//! The character's deferred plays by id.
	AnimationRequest queued[2];
	std::int32_t clock = 0;
	bool pendingRootReset = false;
	//! Set with the pending root reset by the script command that restores a character's pose;
	//! the next gated play gives the base request its default blend again.
	bool pendingBlendRestore = false;
	//! The look direction follows the stick's locomotion rate.
	bool aimFollow = false;
	//! Scales the clock and divides blend times.
	float speedFactor = 1.0f;
	//! The root bone's displacement over the last frame (z kept 0).
	float rootMotion[3] = {};
	float lastRootPosition[3] = {};

	//! The base request played on the tree again as it stands, without a cross-fade: the
	//! directional blend over it is dropped.
	void replayBaseOnTree();

private:
	bool playBase(const AnimationRequest& request, int blendMs);
	bool playUpper(const AnimationRequest& request, int blendMs);
	bool metatypeFlag() const;
	void captureRootMotion(bool delta, bool store, int axisMode);
	void resetRootToPose(lumora::scene::ISceneNode* node, int axisMode);
	//! Root motion of a mode-7 or mode-9 clip into the body's velocity.
	void applyRootMotion(int dtMs, bool wrapped);
	//! The request's end callback, else the owner's default handler: whether it started something.
	bool finish(const AnimationRequest& request);
	lumora::scene::ISceneNode* ownerNode() const;
	int onFootAxisMode() const;
};

#endif
