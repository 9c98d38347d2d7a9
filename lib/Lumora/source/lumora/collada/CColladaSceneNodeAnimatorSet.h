#ifndef LUMORA_COLLADA_CCOLLADASCENENODEANIMATORSET_H
#define LUMORA_COLLADA_CCOLLADASCENENODEANIMATORSET_H

#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/collada/CAnimationBlock.h"
#include "lumora/collada/CAnimationSet.h"
#include "lumora/collada/IColladaSceneNodeAnimator.h"
#include "lumora/collada/SAnimationAccessor.h"

namespace lumora
{
namespace collada
{

//! Plays one library of an animation set at a time on a scene: switching the library changes
//! which animation (or default value) feeds each channel, the time range and the clips, without
//! rebinding. Without a data block for the time only the defaults reach the targets.
class CSceneNodeAnimatorSet : public ISceneNodeAnimator
{
public:
	explicit CSceneNodeAnimatorSet(const boost::intrusive_ptr<CAnimationSet>& set);
	~CSceneNodeAnimatorSet() override;

	//! (Re)initialises over the set: targets unbound, a new timeline at library 0.
	void init(const boost::intrusive_ptr<CAnimationSet>& set);

	void animateNode(scene::ISceneNode* node, std::uint32_t timeMs) override { applyAnimationValues(timeMs); }
	void computeAnimationValues(std::uint32_t timeMs) override;
	void applyAnimationValues(std::uint32_t timeMs) override;

	const SChannel* getAnimationTrack(int index) const override;
	const CAnimationTrackEx* getAnimationTrackEx(int index) const override;
	void setTarget(int index, void* target, const CApplicatorInfo* info) override;
	using ISceneNodeAnimator::setTarget;
	const char* getBindURI(int index) const override;
	int getTargetCount() const override;
	void getAnimationValue(int index, int timeMs, void* out) override;

	//! Plays library l from its clip 0 (or its range) with its events; an index outside the
	//! libraries is refused with a log line.
	void setCurrentAnimation(int library);
	int getCurrentAnimation() const { return CurrentLibrary; }
	void getIdentityValue(int, void*) {}
	//! The data block of the current library for the time, or null (size 0).
	const std::uint8_t* getAnimationData(std::int32_t time, std::uint32_t& size);
	CAnimationSet* getAnimationSet() const { return Set.get(); }
	void* getTarget(int index) const { return Targets[static_cast<std::size_t>(index)]; }

protected:
	//! What one evaluation pass shares among the channels.
	struct SPass
	{
		std::int32_t Time;
		const std::uint8_t* Data;
		std::uint32_t Size;
		std::uint64_t Serial; //!< of the data block's segment data
		SKeyFrameCache Cache;
		bool Shared;
		bool Interpolate;
	};

	//! Advances the time and finds the data block of the pass.
	void beginPass(std::uint32_t timeMs, SPass& pass);
	//! The channel's default, then its animation, into its target memory.
	void computeChannel(int index, SPass& pass);
	//! The same through the applicator.
	void applyChannel(int index, SPass& pass);
	//! The channel's view, refreshed for the animation and the pass's block.
	const SChannelView& channelView(int index, const SAnimation* animation, const SPass& pass);
	bool isBound(int index) const { return Targets[static_cast<std::size_t>(index)] != nullptr; }

	boost::intrusive_ptr<CAnimationSet> Set;
	std::vector<void*> Targets;
	std::vector<CApplicatorInfo*> Infos; // owned
	std::vector<std::int32_t> KeyHints;
	//! Per channel, its animation resolved for the pass's block; released when no block is.
	std::vector<SChannelView> Views;
	int BindingBase = 0;
	int CurrentLibrary = 0;
	boost::intrusive_ptr<CAnimationBlock> CurrentBlock;

private:
	void clearInfos();
};

} // namespace collada
} // namespace lumora

#endif
