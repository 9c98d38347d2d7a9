#ifndef GAME_ANIMATION_ANIMATORTREE_H
#define GAME_ANIMATION_ANIMATORTREE_H

#include <cstdint>

#include "Game/Animation/AnimationRequest.h"
#include "Game/Animation/AnimatorTreeNode.h"

namespace lumora
{
namespace scene
{
class ISceneNode;
}
} // namespace lumora
class SceneAnimationSet;

//! A character's blend tree. Every shape the character can need is built once (configurations
//! 0 to 5); a request only re-points the slots to one of them and sets clips, speeds and times
//! on its leaves, so nothing is allocated after build. Configuration = shape + 1 with a
//! cross-fade from the held pose, else the shape. The tree must be evaluated through
//! animateNode, which keeps the clock the leaves' jumps are anchored at.
class AnimatorTree
{
public:
	static constexpr int kConfigurationCount = 6;
	//! Shapes asked for by play.
	enum E_SHAPE : std::int32_t
	{
		ES_SINGLE = 0,
		ES_LAYERED = 2,
		ES_DIRECTIONAL = 4
	};

	AnimatorTree() = default;
	~AnimatorTree();
	AnimatorTree(const AnimatorTree&) = delete;
	AnimatorTree& operator=(const AnimatorTree&) = delete;

	//! Creates configuration 0 if missing; with upper, 2 and 4; with crossFade, 1; with both,
	//! also 3 and 5. Every animator is bound to the node. False (with a log line) without a node
	//! or a set with clips. The set must outlive the tree.
	bool build(lumora::scene::ISceneNode* node, SceneAnimationSet* set, bool upper, bool crossFade);

	//! Plays the base request and, when given, the upper one; a cross-fade of crossFadeMs from
	//! the present pose when it is at least 1. A request naming a configuration the build did not
	//! make falls back to the nearest one built (one log line). A base clip outside the database
	//! plays nothing, an upper one is left out (a log line each). False when nothing plays.
	bool play(bool metatypeFlag, const AnimationRequest& base, int crossFadeMs, const AnimationRequest* upper,
			  int blendMode);
	//! Re-points the slots to configuration shape (+ 1 with crossFade); with carryOver the new
	//! leaves and blenders take over the clips, times, speeds, weights and params of the old.
	void configure(bool crossFade, bool carryOver);
	//! Keeps synchronised pairs in step and runs the cross-fade; true while one runs or just ended.
	bool update(int dtMs, int baseId, int upperId);
	//! Evaluates the current configuration on the node at the clock (ms); nothing before a play.
	void animateNode(lumora::scene::ISceneNode* node, std::uint32_t clockMs);

	void setBaseSpeed(float speed);
	void setUpperSpeed(float speed);

	//! The directional leaves play a + 1 turning one way (turn > 0), a + 2 the other, else a;
	//! the group weighs min(speed / 160, 1) against the upper leaf.
	void blendBySpeed(int firstClip, float speed, float turn);
	//! Leaf 1 by x (a + 2, a + 1, a), leaf 2 by y (a + 4, a + 3, a); pair weights (|x|, |y|).
	void blendFourWay(int firstClip, float x, float y);
	//! The two clips of the 45-degree sector holding (x, y), weighed by the split of (x, y) along
	//! their directions.
	void blendEightWay(int firstClip, float x, float y);

	//! Forgets the current configuration (-1) and clears the slots and the cross-fade timer.
	void resetSlots();

	bool isBuilt() const { return Configurations[0] != nullptr; }
	bool hasConfiguration(int index) const;
	//! 0 to 5, or -1 before the first request.
	int getConfiguration() const { return Current; }
	int getShape() const { return Shape; }
	const SAnimatorSlots& getSlots() const { return Slots; }
	MaskedSceneNodeAnimatorSet* getBaseLeaf() const { return Slots.baseLeaf; }
	MaskedSceneNodeAnimatorSet* getUpperLeaf() const { return Slots.upperLeaf; }
	//! The current configuration's top animator, or null.
	lumora::scene::ISceneNodeAnimator* getRootAnimator() const { return Slots.root; }
	int getCrossFadeRemaining() const { return CrossFadeRemaining; }
	int getCrossFadeTotal() const { return CrossFadeTotal; }

private:
	//! The index to use for the wanted one: itself when built, else the same shape without the
	//! cross-fade, else a smaller shape.
	int resolveConfiguration(int wanted) const;
	void pointSlots(int index);
	//! Whether the database has the clip; a log line naming the layer when not.
	bool hasClip(int clip, const char* layer) const;
	void carryOver(const SAnimatorSlots& old);
	//! Jumps a leaf and anchors its clock at the tree's last evaluation.
	void jumpLeaf(MaskedSceneNodeAnimatorSet* leaf, int timeMs);
	//! Puts a directional leaf on the clip, at the same offset into it, unless it plays it.
	void playDirectional(MaskedSceneNodeAnimatorSet* leaf, int clip);

	AnimatorTreeNode* Configurations[kConfigurationCount] = {};
	SceneAnimationSet* Set = nullptr;
	lumora::scene::ISceneNode* Node = nullptr;
	SAnimatorSlots Slots;
	int Current = -1;
	int Shape = ES_SINGLE;
	int CrossFadeRemaining = 0;
	int CrossFadeTotal = 0;
	std::uint32_t LastClock = 0;
	bool HasClock = false;
	bool Reported = false;
};

#endif
