#ifndef GAME_LUMORAEXTENSIONS_CUSTOMSCENENODEANIMATOR_H
#define GAME_LUMORAEXTENSIONS_CUSTOMSCENENODEANIMATOR_H

#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/collada/CColladaSceneNodeAnimatorBlender.h"
#include "lumora/collada/CColladaSceneNodeAnimatorSet.h"

// The character animation tree's own animators: sets that play only a group of bones, a set
// that plays a captured pose, and a two-child blender that drives a group of bones and takes a
// bone from one child alone where the other child's group leaves it out. Bone groups are bits
// of a process-wide mask table, one word per animator target.

//! Row r of the process-wide mask table: one word per target of the animators over one
//! channel list.
std::vector<std::uint32_t>& animatorMaskRow(int row);

//! Sizes an empty row to the animator's targets (all 0), then ORs bit into the word of every
//! target whose bind URI contains one of the names (case-sensitive substring).
void buildAnimatorMask(const lumora::collada::ISceneNodeAnimator& animator, int row, const std::vector<const char*>& names,
					   std::uint32_t bit);

//! Which targets a game animator handles: with maskBits 1 or more, those whose word holds all
//! of the bits (includeMasked) or lacks one of them (not includeMasked); 0 or less: every target.
class CustomAnimatorParams
{
public:
	virtual ~CustomAnimatorParams() = default;
	void set(std::int32_t row, std::int32_t bits, bool include)
	{
		maskRow = row;
		maskBits = bits;
		includeMasked = include;
	}
	bool hasMask() const { return maskBits > 0; }
	//! Whether target i passes; a target beyond the row passes nothing.
	bool passes(int target) const;
	//! Whether the row has a word for each of count targets; logs once when it has not.
	bool covers(int count) const;

	std::int32_t maskRow = 0;
	std::int32_t maskBits = 0;
	bool includeMasked = false;

private:
	mutable bool Reported = false;
};

//! An animator set that computes and applies only the targets its params pass.
class MaskedSceneNodeAnimatorSet : public lumora::collada::CSceneNodeAnimatorSet
{
public:
	explicit MaskedSceneNodeAnimatorSet(const boost::intrusive_ptr<lumora::collada::CAnimationSet>& set)
		: CSceneNodeAnimatorSet(set)
	{
	}
	void computeAnimationValues(std::uint32_t timeMs) override;
	void applyAnimationValues(std::uint32_t timeMs) override;

	CustomAnimatorParams params;
};

//! A masked set that holds a snapshot of the skeleton's pose and plays it as its animation.
class CustomSceneNodeAnimatorSet : public MaskedSceneNodeAnimatorSet
{
public:
	explicit CustomSceneNodeAnimatorSet(const boost::intrusive_ptr<lumora::collada::CAnimationSet>& set)
		: MaskedSceneNodeAnimatorSet(set)
	{
	}
	~CustomSceneNodeAnimatorSet() override;

	//! Resolves the real bones under the node and keeps them, then frees the own targets for an
	//! owner's slots. A second bind frees the arrays of the first.
	void bind(lumora::scene::ISceneNode* node);
	//! Copies the saved bones' current values into the snapshot.
	void capturePose();
	//! Exchanges the snapshots of the two sets.
	void swapPose(CustomSceneNodeAnimatorSet& other);
	//! Writes the snapshot into the current targets; the time is ignored.
	void computeAnimationValues(std::uint32_t timeMs) override;
	void applyAnimationValues(std::uint32_t) override {}

private:
	void freeArrays();

	std::uint8_t* snapshotBuffer = nullptr;
	void** savedTargets = nullptr;
	int savedCount = 0;
};

//! A blender of exactly two children that drives the targets its params pass and, per target,
//! takes child 1 alone where child record 0 leaves the target out (child 0 alone where record 1
//! does).
class MaskedSceneNodeAnimatorBlender : public lumora::collada::CSceneNodeAnimatorBlender
{
public:
	void computeAnimationValues(std::uint32_t timeMs) override;
	void applyAnimationValues(std::uint32_t timeMs) override;

	CustomAnimatorParams params;
	std::vector<CustomAnimatorParams*> childParams; // not owned

private:
	//! False (with a log line) when the masks cannot be used: fewer than two children or records.
	bool usesMasks() const;
	void blendMasked(std::uint32_t timeMs, bool apply);
	mutable bool Reported = false;
};

#endif
