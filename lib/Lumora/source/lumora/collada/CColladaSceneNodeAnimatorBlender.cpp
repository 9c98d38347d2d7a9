/*
 * Blends the values of several child animators into one set of targets. compile gives every target
 * a run of slots, one per child, and points the children at them; a pass then lets the weighted
 * children fill their slots, normalises the weights and combines each run into the real target.
 * Child 0 defines the target list, sizes and tracks, and the others are matched to it by channel.
 * Weights must be set after compile, which clears them, and adding a child calls for another
 * compile.
 */
#include "lumora/collada/CColladaSceneNodeAnimatorBlender.h"

#include <algorithm>
#include <cstring>

#include "lumora/collada/CAnimationTrackEx.h"

namespace lumora
{
namespace collada
{

CSceneNodeAnimatorBlender::~CSceneNodeAnimatorBlender()
{
	for (CApplicatorInfo* info : Infos)
		delete info;
}

void CSceneNodeAnimatorBlender::addChild(ISceneNodeAnimator* child, float weight)
{
	if (child == nullptr)
		return;
	Children.emplace_back(child);
	Weights.push_back(weight);
}

void CSceneNodeAnimatorBlender::setWeight(int index, float weight)
{
	if (index >= 0 && index < static_cast<int>(Weights.size()))
		Weights[static_cast<std::size_t>(index)] = weight;
}

// Child 0 alone answers this and the following queries; a blender without children gives zero,
// null or an empty string.
std::uint32_t CSceneNodeAnimatorBlender::getLength() const { return Children.empty() ? 0 : Children[0]->getLength(); }

const SChannel* CSceneNodeAnimatorBlender::getAnimationTrack(int index) const
{
	return Children.empty() ? nullptr : Children[0]->getAnimationTrack(index);
}

const CAnimationTrackEx* CSceneNodeAnimatorBlender::getAnimationTrackEx(int index) const
{
	return Children.empty() ? nullptr : Children[0]->getAnimationTrackEx(index);
}

const char* CSceneNodeAnimatorBlender::getBindURI(int index) const
{
	return Children.empty() ? "" : Children[0]->getBindURI(index);
}

int CSceneNodeAnimatorBlender::getTargetCount() const { return Children.empty() ? 0 : Children[0]->getTargetCount(); }

int CSceneNodeAnimatorBlender::getTargetSize(int index) const
{
	return Children.empty() ? 0 : Children[0]->getTargetSize(index);
}

int CSceneNodeAnimatorBlender::getTargetsSize() const { return Children.empty() ? 0 : Children[0]->getTargetsSize(); }

void CSceneNodeAnimatorBlender::setTarget(int index, void* target, const CApplicatorInfo* info)
{
	storeTarget(Targets, Infos, index, target, info);
}

void CSceneNodeAnimatorBlender::compile(std::vector<std::uint8_t>* buffer)
{
	const std::size_t size = static_cast<std::size_t>(std::max(getTargetsSize(), 0));
	const std::size_t n = Children.size();
	const int t = getTargetCount();
	// Only the blender's own buffer is resized. A caller's buffer keeps its size and must outlive
	// the children's use of it, since their targets point into it.
	if (buffer == nullptr)
		Buffer.resize(n * size);
	std::vector<std::uint8_t>& values = buffer != nullptr ? *buffer : Buffer;
	Weights.assign(n, 0.0f);
	Blocks.assign(static_cast<std::size_t>(t), nullptr);
	Fed.assign(static_cast<std::size_t>(t) * n, 0);
	Scratch.assign(n, 0.0f);
	std::fill(values.begin(), values.end(), 0);
	std::size_t offset = 0;
	for (int i = 0; i < t; ++i)
	{
		const std::size_t s = static_cast<std::size_t>(getTargetSize(i));
		// Slots of one target lie side by side. With two children and target sizes 12 and 16,
		// target 0 has slots at 0 and 12, target 1 at 24 and 40, and 56 bytes are needed.
		if (offset + n * s > values.size())
			break; // a caller's buffer too small for the rest: those targets get no slots
		std::uint8_t* block = values.data() + offset;
		Blocks[static_cast<std::size_t>(i)] = block;
		Children[0]->setTarget(i, block, nullptr);
		// Child 0 is bound by index, so it counts as feeding the target. The others are marked
		// only if they accept the channel; an unmarked slot stays zero and must not enter the
		// blend.
		Fed[static_cast<std::size_t>(i) * n] = 1;
		if (const SChannel* channel = Children[0]->getAnimationTrack(i))
			for (std::size_t j = 1; j < n; ++j)
				Fed[static_cast<std::size_t>(i) * n + j] = Children[j]->setCompatibleTarget(*channel, block + j * s) ? 1 : 0;
		offset += n * s;
	}
	// Earlier targets and their infos are discarded here, so nothing bound before compile survives
	// it.
	for (CApplicatorInfo* info : Infos)
		delete info;
	Targets.assign(static_cast<std::size_t>(t), nullptr);
	Infos.assign(static_cast<std::size_t>(t), nullptr);
	Compiled = false;
	if (n > 0)
		forceBind();
}

void CSceneNodeAnimatorBlender::computeChildren(std::uint32_t timeMs)
{
	// Children with zero weight are not evaluated; their slots keep old values, which the zero
	// weight cancels.
	for (std::size_t j = 0; j < Children.size(); ++j)
		if (Weights[j] != 0.0f)
			Children[j]->computeAnimationValues(timeMs);
}

bool CSceneNodeAnimatorBlender::normalizeWeights()
{
	if (Weights.empty())
		return false;
	float sum = 0.0f;
	for (float w : Weights)
		sum += w;
	// If all weights are zero, no child has been evaluated in this pass, so there is nothing to
	// blend. Child 0 gets full weight, which takes effect on the next pass.
	if (sum == 0.0f)
	{
		Weights[0] = 1.0f;
		return false;
	}
	// Weights 1 and 3 become 0.25 and 0.75. The normalised values replace the ones that were set.
	for (float& w : Weights)
		w /= sum;
	return true;
}

void CSceneNodeAnimatorBlender::blendTarget(int i, const float* weights, bool apply)
{
	const std::size_t n = Children.size();
	const std::uint8_t* block = Blocks[static_cast<std::size_t>(i)];
	const CAnimationTrackEx* track = Children[0]->getAnimationTrackEx(i);
	// The size test stops blending when children were added since compile, because the slots and
	// Fed were laid out for the old count.
	if (block == nullptr || track == nullptr || n > Scratch.size())
		return;
	const std::uint8_t* fed = &Fed[static_cast<std::size_t>(i) * n];
	if (std::find(fed, fed + n, 0) != fed + n)
	{
		// Only the children that feed the target count, their weights renormalised.
		float sum = 0.0f;
		// With weights 0.5, 0.3 and 0.2 and the second child not feeding, the sum is 0.7 and the
		// blend uses about 0.714, 0 and 0.286. Scratch is used so that Weights stays intact for
		// the other targets.
		for (std::size_t j = 0; j < n; ++j)
			sum += Scratch[j] = fed[j] != 0 ? weights[j] : 0.0f;
		// The children that feed this target carry no weight, so it keeps its current value.
		if (sum == 0.0f)
			return;
		for (std::size_t j = 0; j < n; ++j)
			Scratch[j] /= sum;
		weights = Scratch.data();
	}
	void* target = Targets[static_cast<std::size_t>(i)];
	if (apply)
		track->applyBlendedValue(block, weights, static_cast<std::int32_t>(n), target, Infos[static_cast<std::size_t>(i)]);
	else
		track->getBlendedValue(block, weights, static_cast<std::int32_t>(n), target);
}

void CSceneNodeAnimatorBlender::blendAll(bool apply)
{
	for (int i = 0; i < static_cast<int>(Targets.size()); ++i)
		if (isTargetEnabled(i) && Targets[static_cast<std::size_t>(i)] != nullptr)
			blendTarget(i, Weights.data(), apply);
}

void CSceneNodeAnimatorBlender::computeAnimationValues(std::uint32_t timeMs)
{
	computeChildren(timeMs);
	if (normalizeWeights())
		blendAll(false);
}

void CSceneNodeAnimatorBlender::applyAnimationValues(std::uint32_t timeMs)
{
	computeChildren(timeMs);
	if (normalizeWeights())
		blendAll(true);
}

} // namespace collada
} // namespace lumora
