#ifndef LUMORA_COLLADA_CANIMATIONTRACKEX_H
#define LUMORA_COLLADA_CANIMATIONTRACKEX_H

#include <cstdint>

#include "lumora/collada/CApplicatorInfo.h"
#include "lumora/collada/SAnimationAccessor.h"
#include "lumora/core/IObject.h"

namespace lumora
{
namespace collada
{

//! A shared, stateless track: knows how one kind of animated value is stored in keys, how two keys
//! interpolate, how several values blend, and how a value is written into its target. One
//! instance per class serves every animation; it lives until exit (it is never dropped to zero).
//! Values are raw buffers of getValueSize bytes; values arguments hold count buffers back to back.
//! The time forms first check the channel (SAnimationAccessor::isUsable): a channel that cannot
//! be read whole evaluates nothing and its target keeps its value.
class CAnimationTrackEx : public lumora::IObject
{
public:
	using CApplicatorInfo = animation_track::CApplicatorInfo;

	//! The track the post-load step stored in the animation record, or null.
	static const CAnimationTrackEx* of(const SAnimation* animation);

	~CAnimationTrackEx() override = default;

	virtual std::int32_t getValueSize() const = 0;
	//! The value a blend starts from.
	virtual void getNeutralValue(void* out) const = 0;
	virtual void getBlendedValue(const void* values, const float* weights, std::int32_t count, void* out) const = 0;
	virtual void getAddedValue(const void* values, const float* weights, std::int32_t count, void* out) const = 0;
	virtual void applyBlendedValue(const void* values, const float* weights, std::int32_t count, void* target,
								   const CApplicatorInfo* info) const;
	virtual void applyAddedValue(const void* values, const float* weights, std::int32_t count, void* target,
								 const CApplicatorInfo* info) const;
	virtual void getKeyBlendedValue(const SAnimationAccessor& accessor, std::int32_t key0, std::int32_t key1, float alpha,
									void* out) const = 0;
	virtual void getKeyBlendedDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key0,
										 std::int32_t key1, float alpha, void* out) const = 0;
	virtual void getKeyValue(const SAnimationAccessor& accessor, std::int32_t key, void* out) const = 0;
	virtual void getKeyDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key,
								  void* out) const = 0;
	virtual void getWeightedBlendedValue(const void* values, const float* weights, std::int32_t count, void* inout,
										 float weight) const;
	virtual void getWeightedAddedValue(const void* values, const float* weights, std::int32_t count, void* inout,
									   float weight) const;
	virtual void getWeightedKeyBlendedValue(const SAnimationAccessor& accessor, std::int32_t key0, std::int32_t key1,
											float alpha, void* inout, float weight) const;
	virtual void getWeightedKeyValue(const SAnimationAccessor& accessor, std::int32_t key, void* inout, float weight) const;
	//! The interface's applies write into the target's memory: right for memory targets only.
	virtual void applyKeyBlendedValue(const SAnimationAccessor& accessor, std::int32_t key0, std::int32_t key1, float alpha,
									  void* target, const CApplicatorInfo* info) const;
	virtual void applyKeyBlendedDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key0,
										   std::int32_t key1, float alpha, void* target) const;
	virtual void applyKeyValue(const SAnimationAccessor& accessor, std::int32_t key, void* target,
							   const CApplicatorInfo* info) const;
	virtual void applyKeyDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key,
									void* target) const;
	virtual void applyWeightedBlendedValue(const void* values, const float* weights, std::int32_t count, void* target,
										   const CApplicatorInfo* info, float weight) const;
	virtual void applyWeightedAddedValue(const void* values, const float* weights, std::int32_t count, void* target,
										 const CApplicatorInfo* info, float weight) const;
	virtual void applyWeightedKeyBlendedValue(const SAnimationAccessor& accessor, std::int32_t key0, std::int32_t key1,
											  float alpha, void* target, const CApplicatorInfo* info, float weight) const;
	virtual void applyWeightedKeyValue(const SAnimationAccessor& accessor, std::int32_t key, void* target,
									   const CApplicatorInfo* info, float weight) const;

	// --- time forms: search the keys (sampler 0), then a key operation ---------------------------
	//! Plain.
	virtual void getValue(const SAnimationAccessor& accessor, std::int32_t time, void* out, bool interpolate) const;
	virtual void applyValue(const SAnimationAccessor& accessor, std::int32_t time, void* target,
							const CApplicatorInfo* info, bool interpolate) const;
	//! Hinted: the search starts from keyHint, which receives the key used.
	virtual void getValue(const SAnimationAccessor& accessor, std::int32_t time, void* out, std::int32_t& keyHint,
						  bool interpolate) const;
	virtual void applyValue(const SAnimationAccessor& accessor, std::int32_t time, void* target,
							const CApplicatorInfo* info, std::int32_t& keyHint, bool interpolate) const;
	//! Writes a ready value into the target.
	virtual void applyGivenValue(const void* value, void* target, const CApplicatorInfo* info) const = 0;
	//! Delta: the value at time less the value of the key at referenceTime.
	virtual void getValue(const SAnimationAccessor& accessor, std::int32_t referenceTime, std::int32_t time, void* out,
						  std::int32_t& keyHint, bool interpolate) const;
	//! Weighted: inout moves towards the value by weight.
	virtual void getValue(const SAnimationAccessor& accessor, std::int32_t time, void* out, float weight,
						  bool interpolate) const;
	virtual void getValue(const SAnimationAccessor& accessor, std::int32_t time, void* out, std::int32_t& keyHint,
						  float weight, bool interpolate) const;
	virtual void applyValue(const SAnimationAccessor& accessor, std::int32_t referenceTime, std::int32_t time,
							void* target, const CApplicatorInfo* info, std::int32_t& keyHint, bool interpolate) const;
	virtual void applyValue(const SAnimationAccessor& accessor, std::int32_t time, void* target,
							const CApplicatorInfo* info, float weight, bool interpolate) const;
	virtual void applyValue(const SAnimationAccessor& accessor, std::int32_t time, void* target,
							const CApplicatorInfo* info, std::int32_t& keyHint, float weight, bool interpolate) const;
	//! Copies getValueSize bytes from the target into out.
	virtual void getTargetValue(const void* target, void* out) const;

	//! What the track reads of a channel, for the check before evaluation.
	virtual SKeyLayout getKeyLayout() const = 0;

protected:
	CAnimationTrackEx() = default;

	//! A checked channel's search, then blended(key, factor) or single(key); the hint takes the key.
	//! Inline, so a track class can run it with its own key operations bound directly.
	template <class Blended, class Single>
	void evaluate(const SAnimationAccessor& accessor, std::int32_t time, std::int32_t* keyHint, bool interpolate,
				  Blended blended, Single single) const
	{
		// A view resolved for this track was checked for its layout when its block arrived.
		const SChannelView* view = accessor.View;
		if (view != nullptr && view->Track == this ? !view->Usable : !accessor.isUsable(getKeyLayout()))
			return;
		std::int32_t key = 0;
		float factor = 0.0f;
		if (search(accessor, time, keyHint, key, factor) && interpolate)
			blended(key, factor);
		else
			single(key);
		if (keyHint != nullptr)
			*keyHint = key;
	}

private:
	//! Key and factor for the time on sampler 0 (hinted from the hint when one is given); whether
	//! the keys interpolate there.
	static bool search(const SAnimationAccessor& accessor, std::int32_t time, const std::int32_t* hint,
					   std::int32_t& key, float& factor)
	{
		return hint != nullptr ? accessor.findKeyFrameNo(0, time, key, factor, *hint)
							   : accessor.findKeyFrameNo(0, time, key, factor);
	}
	//! The key at a delta's reference time (search without factor or hint).
	static std::int32_t referenceKey(const SAnimationAccessor& accessor, std::int32_t referenceTime);
};

} // namespace collada
} // namespace lumora

#endif
