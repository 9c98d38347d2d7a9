#ifndef GAME_ANIMATION_ANIMATORTREENODE_H
#define GAME_ANIMATION_ANIMATORTREENODE_H

#include <cstdint>

namespace lumora
{
namespace scene
{
class ISceneNode;
class ISceneNodeAnimator;
} // namespace scene
} // namespace lumora
class CustomSceneNodeAnimatorSet;
class MaskedSceneNodeAnimatorBlender;
class MaskedSceneNodeAnimatorSet;
class SceneAnimationSet;

//! The slots of an animator tree: non-owning pointers into one configuration; a slot the
//! configuration's shape does not have is null.
struct SAnimatorSlots
{
	MaskedSceneNodeAnimatorSet* baseLeaf = nullptr;
	MaskedSceneNodeAnimatorSet* upperLeaf = nullptr;
	MaskedSceneNodeAnimatorSet* directionalLeaf1 = nullptr;
	MaskedSceneNodeAnimatorSet* directionalLeaf2 = nullptr;
	MaskedSceneNodeAnimatorBlender* layerBlender = nullptr;
	MaskedSceneNodeAnimatorBlender* groupBlender = nullptr;
	MaskedSceneNodeAnimatorBlender* pairBlender = nullptr;
	MaskedSceneNodeAnimatorBlender* crossFadeBlender = nullptr;
	CustomSceneNodeAnimatorSet* poseHolder = nullptr;
	//! What is evaluated on the node: the top blender, or the base leaf alone.
	lumora::scene::ISceneNodeAnimator* root = nullptr;
};

//! One configuration of an animator tree: the engine animators of one shape (0 single clip,
//! 2 base plus upper, 4 base plus directional upper), with or without a cross-fade blender over
//! it and a pose holder, all bound to the character's node. Owns its animators.
class AnimatorTreeNode
{
public:
	//! Builds the animators of configuration index (0 to 5) over the set, bound to the node;
	//! the blenders' mask buffers are sized by depth. Null (with a log line) for a bad index.
	static AnimatorTreeNode* create(int index, lumora::scene::ISceneNode* node, SceneAnimationSet& set);
	~AnimatorTreeNode();
	AnimatorTreeNode(const AnimatorTreeNode&) = delete;
	AnimatorTreeNode& operator=(const AnimatorTreeNode&) = delete;

	int getIndex() const { return Index; }
	int getShape() const { return Index & ~1; }
	bool hasCrossFade() const { return (Index & 1) != 0; }
	const SAnimatorSlots& getSlots() const { return Slots; }

private:
	explicit AnimatorTreeNode(int index) : Index(index) {}

	int Index;
	SAnimatorSlots Slots; // each animator holds one reference of this node's
};

#endif
