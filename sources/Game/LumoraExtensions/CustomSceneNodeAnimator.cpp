/*
 * Plays skeletal animation on chosen targets only. buildAnimatorMask fills a row of the shared
 * mask table, CustomAnimatorParams turns row, bits and mode into a yes or no per target, and the
 * masked set and masked blender ask it before they touch a target; without a mask both fall back
 * to their base class. The snapshot set works differently: bind records the real target addresses,
 * capturePose reads through them, and computeAnimationValues writes the stored values to whatever
 * targets are set by then.
 */
#include "Game/LumoraExtensions/CustomSceneNodeAnimator.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "lumora/collada/CAnimationTrackEx.h"
#include "lumora/os/Printer.h"
#include "memory/TrackedAllocator.h"

namespace
{
constexpr const char* kAnimatorArraysTag = "sources/Game/LumoraExtensions/CustomSceneNodeAnimator";
constexpr int kAnimatorArraysKind = 2;

// The local static is built on first use, so code running during static initialisation can reach
// it too.
std::map<int, std::vector<std::uint32_t>>& maskTable()
{
	static std::map<int, std::vector<std::uint32_t>> table;
	return table;
}
} // namespace

std::vector<std::uint32_t>& animatorMaskRow(int row) { return maskTable()[row]; }

void buildAnimatorMask(const lumora::collada::ISceneNodeAnimator& animator, int row, const std::vector<const char*>& names,
					   std::uint32_t bit)
{
	std::vector<std::uint32_t>& words = animatorMaskRow(row);
	// Only an empty row is sized; later calls add their bits to the same words, so one row can
	// hold several groups.
	if (words.empty())
		words.assign(static_cast<std::size_t>(animator.getTargetCount()), 0);
	for (std::size_t i = 0; i < words.size() && static_cast<int>(i) < animator.getTargetCount(); ++i)
		for (const char* name : names)
			if (name != nullptr && std::strstr(animator.getBindURI(static_cast<int>(i)), name) != nullptr)
				words[i] |= bit;
}

bool CustomAnimatorParams::passes(int target) const
{
	const std::vector<std::uint32_t>& row = animatorMaskRow(maskRow);
	// No mask means false here, so callers ask hasMask first.
	if (maskBits <= 0 || target < 0 || target >= static_cast<int>(row.size()))
		return false;
	const std::uint32_t bits = static_cast<std::uint32_t>(maskBits);
	// With maskBits 6, a word of 2 holds only one of the two bits: it fails when includeMasked is
	// set and passes when it is not. A word of 7 does the reverse.
	return includeMasked ? (row[static_cast<std::size_t>(target)] & bits) == bits
						 : (row[static_cast<std::size_t>(target)] & bits) != bits;
}

bool CustomAnimatorParams::covers(int count) const
{
	if (static_cast<int>(animatorMaskRow(maskRow).size()) >= count)
		return true;
	if (!Reported)
	{
		Reported = true;
		lumora::os::Printer::log(("Animator mask row " + std::to_string(maskRow) + " is shorter than the animator's " +
								  std::to_string(count) + " targets")
									 .c_str(),
								 lumora::ELL_WARNING);
	}
	return false;
}

// --- masked set ----------------------------------------------------------------------------------

void MaskedSceneNodeAnimatorSet::computeAnimationValues(std::uint32_t timeMs)
{
	if (!params.hasMask())
	{
		CSceneNodeAnimatorSet::computeAnimationValues(timeMs);
		return;
	}
	// A row too short for the targets stops the whole pass rather than animating part of the
	// skeleton.
	if (!params.covers(getTargetCount()))
		return;
	SPass pass;
	beginPass(timeMs, pass);
	for (int i = 0; i < getTargetCount(); ++i)
		if (params.passes(i) && isBound(i))
			computeChannel(i, pass);
}

void MaskedSceneNodeAnimatorSet::applyAnimationValues(std::uint32_t timeMs)
{
	if (!params.hasMask())
	{
		CSceneNodeAnimatorSet::applyAnimationValues(timeMs);
		return;
	}
	if ((getTargetCount() == 0 && EventsManager == nullptr) || !params.covers(getTargetCount()))
		return;
	SPass pass;
	beginPass(timeMs, pass);
	for (int i = 0; i < getTargetCount(); ++i)
		if (params.passes(i) && isBound(i))
			applyChannel(i, pass);
}

// --- snapshot set --------------------------------------------------------------------------------

CustomSceneNodeAnimatorSet::~CustomSceneNodeAnimatorSet() { freeArrays(); }

void CustomSceneNodeAnimatorSet::freeArrays()
{
	MemFree(snapshotBuffer, kAnimatorArraysKind);
	MemFree(savedTargets, kAnimatorArraysKind);
	snapshotBuffer = nullptr;
	savedTargets = nullptr;
	savedCount = 0;
}

void CustomSceneNodeAnimatorSet::bind(lumora::scene::ISceneNode* node)
{
	// The targets are resolved here and released again by onUnbind below, so their addresses must
	// be copied in between. The node has to outlive their use, since savedTargets holds plain
	// pointers.
	onBind(node);
	freeArrays();
	const int count = getTargetCount();
	const std::uint32_t size = static_cast<std::uint32_t>(std::max(getTargetsSize(), 0));
	snapshotBuffer = size > 0 ? static_cast<std::uint8_t*>(MemAlloc(size, kAnimatorArraysTag, 319, kAnimatorArraysKind)) : nullptr;
	savedTargets = count > 0 ? static_cast<void**>(MemAlloc(static_cast<std::uint32_t>(count * sizeof(void*)), kAnimatorArraysTag, 323,
															 kAnimatorArraysKind))
							 : nullptr;
	if ((size > 0 && snapshotBuffer == nullptr) || (count > 0 && savedTargets == nullptr))
	{
		// savedCount stays 0, so capturePose and computeAnimationValues loop over nothing.
		freeArrays();
		lumora::os::Printer::log("CustomSceneNodeAnimatorSet::bind: out of memory", lumora::ELL_ERROR);
	}
	else
	{
		savedCount = count;
		if (snapshotBuffer != nullptr)
			std::memset(snapshotBuffer, 0, size);
		for (int i = 0; i < count; ++i)
			savedTargets[i] = getTarget(i);
	}
	onUnbind(node);
}

void CustomSceneNodeAnimatorSet::capturePose()
{
	std::size_t offset = 0;
	for (int i = 0; i < savedCount; ++i)
	{
		// Null targets take no room in the snapshot. With sizes 12, 16 and 12 and the middle
		// target null, the third starts at 12; computeAnimationValues must skip the same entries
		// to find the same offsets.
		if (savedTargets[i] == nullptr)
			continue;
		if (const lumora::collada::CAnimationTrackEx* track = getAnimationTrackEx(i))
			track->getTargetValue(savedTargets[i], snapshotBuffer + offset);
		offset += static_cast<std::size_t>(getTargetSize(i));
	}
}

// Only the buffer pointers change hands, so both sets need the same targets and sizes for the
// offsets to fit.
void CustomSceneNodeAnimatorSet::swapPose(CustomSceneNodeAnimatorSet& other) { std::swap(snapshotBuffer, other.snapshotBuffer); }

void CustomSceneNodeAnimatorSet::computeAnimationValues(std::uint32_t)
{
	std::size_t offset = 0;
	for (int i = 0; i < savedCount && i < getTargetCount(); ++i)
	{
		if (savedTargets[i] == nullptr)
			continue;
		const std::size_t size = static_cast<std::size_t>(getTargetSize(i));
		// Tested apart from savedTargets: an empty slot is not written, but its bytes are still
		// stepped over.
		if (void* target = getTarget(i))
			std::memcpy(target, snapshotBuffer + offset, size);
		offset += size;
	}
}

// --- masked blender ------------------------------------------------------------------------------

bool MaskedSceneNodeAnimatorBlender::usesMasks() const
{
	const bool masked = params.hasMask() || (!childParams.empty() && childParams[0] != nullptr && childParams[0]->hasMask());
	if (!masked)
		return false;
	if (Children.size() >= 2 && childParams.size() >= 2 && childParams[0] != nullptr && childParams[1] != nullptr)
		return true;
	if (!Reported)
	{
		Reported = true;
		lumora::os::Printer::log("MaskedSceneNodeAnimatorBlender: masks need two children and two child records",
								 lumora::ELL_WARNING);
	}
	return false;
}

void MaskedSceneNodeAnimatorBlender::blendMasked(std::uint32_t timeMs, bool apply)
{
	computeChildren(timeMs);
	if (!normalizeWeights())
		return;
	// Every weight past the first two is 0 for a target that takes one child alone.
	const float w0 = Weights[0];
	// Kept because the loop overwrites Weights per target; both are put back after it.
	const float w1 = Weights[1];
	for (int i = 0; i < static_cast<int>(Targets.size()); ++i)
	{
		if ((params.hasMask() && !params.passes(i)) || Targets[static_cast<std::size_t>(i)] == nullptr)
			continue;
		// Record 0 is tested first, so a target that both records leave out takes child 1 alone.
		if (childParams[0]->hasMask() && !childParams[0]->passes(i))
		{
			Weights[0] = 0.0f;
			Weights[1] = 1.0f;
		}
		else if (childParams[1]->hasMask() && !childParams[1]->passes(i))
		{
			Weights[0] = 1.0f;
			Weights[1] = 0.0f;
		}
		else
		{
			Weights[0] = w0;
			Weights[1] = w1;
		}
		blendTarget(i, Weights.data(), apply);
	}
	Weights[0] = w0;
	Weights[1] = w1;
}

void MaskedSceneNodeAnimatorBlender::computeAnimationValues(std::uint32_t timeMs)
{
	if (!usesMasks())
		CSceneNodeAnimatorBlender::computeAnimationValues(timeMs);
	else
		blendMasked(timeMs, false);
}

void MaskedSceneNodeAnimatorBlender::applyAnimationValues(std::uint32_t timeMs)
{
	if (!usesMasks())
		CSceneNodeAnimatorBlender::applyAnimationValues(timeMs);
	else
		blendMasked(timeMs, true);
}
