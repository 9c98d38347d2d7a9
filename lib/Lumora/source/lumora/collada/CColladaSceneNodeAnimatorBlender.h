#ifndef LUMORA_COLLADA_CCOLLADASCENENODEANIMATORBLENDER_H
#define LUMORA_COLLADA_CCOLLADASCENENODEANIMATORBLENDER_H

#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/collada/IColladaSceneNodeAnimator.h"

namespace lumora
{
namespace collada
{

//! Mixes collada animators that animate the same targets, one weight each. Child 0's targets
//! are the blender's; compile redirects every child's channels into one value buffer (grouped by
//! target, child j's value at j x value size), and per frame the children with a weight compute
//! into it, the weights are normalised and each target's track blends the group into the real
//! target. A target that some child cannot feed is blended from the children that feed it, their
//! weights renormalised; a frame in which no weight is set computes nothing and blends nothing.
class CSceneNodeAnimatorBlender : public ISceneNodeAnimator
{
public:
	CSceneNodeAnimatorBlender() = default;
	~CSceneNodeAnimatorBlender() override;

	//! Appends a child (one reference) with its weight; compile again to give it slots.
	void addChild(ISceneNodeAnimator* child, float weight);
	void setWeight(int index, float weight);
	float getWeight(int index) const { return Weights[static_cast<std::size_t>(index)]; }
	int getChildCount() const { return static_cast<int>(Children.size()); }
	ISceneNodeAnimator* getChild(int index) const { return Children[static_cast<std::size_t>(index)].get(); }

	void animateNode(scene::ISceneNode* node, std::uint32_t timeMs) override { applyAnimationValues(timeMs); }
	std::uint32_t getLength() const override;
	//! Blends into the targets' memory (value buffers).
	void computeAnimationValues(std::uint32_t timeMs) override;
	//! Blends and applies to the real targets.
	void applyAnimationValues(std::uint32_t timeMs) override;

	const SChannel* getAnimationTrack(int index) const override;
	const CAnimationTrackEx* getAnimationTrackEx(int index) const override;
	void setTarget(int index, void* target, const CApplicatorInfo* info) override;
	using ISceneNodeAnimator::setTarget;
	const char* getBindURI(int index) const override;
	int getTargetCount() const override;
	int getTargetSize(int index) const override;
	int getTargetsSize() const override;
	//! Nothing: a blend has no value of its own at a time.
	void getAnimationValue(int, int, void*) override {}

	//! Sizes the value buffer (the blender's own when null, else the caller's, sized to child
	//! count x getTargetsSize()), zeroes it and every weight, gives every child its slots and binds
	//! the real targets under the bound node.
	void compile(std::vector<std::uint8_t>* buffer);
	void* getTarget(int index) const { return Targets[static_cast<std::size_t>(index)]; }

protected:
	//! Every child with a weight computes into its slots.
	void computeChildren(std::uint32_t timeMs);
	//! Divides the weights by their sum; with a sum of 0, weight 0 becomes 1 and false says that
	//! no child computed this frame, so nothing is to be blended.
	bool normalizeWeights();
	//! Blends target i with the weights (one per child), through its applicator when apply.
	void blendTarget(int index, const float* weights, bool apply);

	bool Compiled = false;
	std::vector<boost::intrusive_ptr<ISceneNodeAnimator>> Children;
	std::vector<float> Weights;
	std::vector<std::uint8_t> Buffer;
	std::vector<std::uint8_t*> Blocks;
	std::vector<void*> Targets;
	std::vector<CApplicatorInfo*> Infos; // owned
	std::vector<std::uint8_t> Fed;        // target x child: the child has a slot for the target
	std::vector<float> Scratch;           // weights of a target that some child cannot feed

private:
	void blendAll(bool apply);
};

} // namespace collada
} // namespace lumora

#endif
