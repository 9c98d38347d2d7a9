#ifndef LUMORA_COLLADA_CCOLLADASCENENODEANIMATOR_H
#define LUMORA_COLLADA_CCOLLADASCENENODEANIMATOR_H

#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/collada/CAnimationBlock.h"
#include "lumora/collada/IColladaSceneNodeAnimator.h"
#include "lumora/collada/IObject.h"
#include "lumora/collada/SAnimationAccessor.h"

namespace lumora
{
namespace collada
{

//! Plays the animations of one container on the scene it was instanced into: one binding per
//! animation, a timeline over the container's clips (or its whole range, looping, without
//! clips), and per-frame evaluation with the data block of the streamed segment that covers the
//! time. Without a data block for the time a pass evaluates nothing; the time still advances.
class CSceneNodeAnimator : public ISceneNodeAnimator, public collada::IObject
{
public:
	struct SBinding
	{
		const SAnimation* Animation;
		void* Target;
		CApplicatorInfo* Info; // owned
		std::int32_t KeyHint;
		//! The channel resolved for the block being played; released when no block is.
		SChannelView View;
	};

	CSceneNodeAnimator(const CColladaDatabase& database, const res::vector<SAnimationClip>* clips);
	~CSceneNodeAnimator() override;

	//! BlendOutWeight, Start, End, Length (seconds), Interpolation Type, Binded to, Source.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	void animateNode(scene::ISceneNode* node, std::uint32_t timeMs) override { applyAnimationValues(timeMs); }
	//! Nothing without bindings and events.
	void updateTime(std::uint32_t timeMs) override;
	//! Evaluates every bound target into its memory (value buffers).
	void computeAnimationValues(std::uint32_t timeMs) override;
	//! Evaluates and applies every bound target through its applicator.
	void applyAnimationValues(std::uint32_t timeMs) override;

	const SChannel* getAnimationTrack(int index) const override;
	const CAnimationTrackEx* getAnimationTrackEx(int index) const override;
	void setTarget(int index, void* target, const CApplicatorInfo* info) override;
	using ISceneNodeAnimator::setTarget;
	const char* getBindURI(int index) const override;
	int getTargetCount() const override { return static_cast<int>(Bindings.size()); }
	void getAnimationValue(int index, int timeMs, void* out) override;

	//! Appends a binding (no target, hint 0).
	void addAnimationTrack(const SAnimation* animation);
	//! Removes the first binding of the animation; later ones move down.
	void removeAnimationTrack(const SAnimation* animation);
	//! Deletes every applicator info and unbinds the targets that carried one (materials), so
	//! no apply meets a target without its info; the other targets stay bound.
	void removeAnimationTracks();

	//! The data block for the time, or null (size 0).
	const std::uint8_t* getAnimationData(std::int32_t time, std::uint32_t& size);
	const SBinding& getBinding(int index) const { return Bindings[static_cast<std::size_t>(index)]; }
	bool hasSharedKeys() const { return SharedKeys; }
	//! The container's clips the animator was made with (not owned).
	const res::vector<SAnimationClip>* getClipLibrary() const { return Clips; }
	CAnimationBlock* getCurrentBlock() const { return CurrentBlock.get(); }

private:
	void evaluate(std::uint32_t timeMs, bool apply);
	//! The serial of the current block's data (0 without one).
	std::uint64_t currentSerial() const { return CurrentBlock ? CurrentBlock->getDataSerial() : 0; }
	//! No view keeps pointing into a block the animator no longer holds.
	void releaseViews();
	int evaluationTime(std::uint32_t timeMs) const;

	float BlendOutWeight = 1.0f;
	bool SharedKeys = false;
	std::int32_t Start = 0;
	std::int32_t End = 0;
	const res::vector<SAnimationClip>* Clips;
	std::vector<SBinding> Bindings;
	boost::intrusive_ptr<CAnimationBlock> CurrentBlock;
};

} // namespace collada
} // namespace lumora

#endif
