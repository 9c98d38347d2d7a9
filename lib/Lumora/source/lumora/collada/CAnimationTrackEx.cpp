/*
 * Gives tracks their default behaviour. The time forms all run through evaluate, which checks the
 * channel, searches sampler 0 and calls one of two lambdas, for a pair of neighbouring keys or for
 * a single key. The lambdas call virtual key operations, so a track class changes what a time form
 * does by overriding those. Plain key applies fall back to the matching get with the target as
 * output, while the weighted operations do nothing here. No state is kept between calls; the key
 * hint belongs to the caller.
 */
#include "lumora/collada/CAnimationTrackEx.h"

#include <cstring>

#include "resFile.h"

namespace lumora
{
namespace collada
{

// Finds the resource file that holds the record and looks its Track up in that file's objects.
// Null for a null record or one that no file owns.
const CAnimationTrackEx* CAnimationTrackEx::of(const SAnimation* animation)
{
	res::File* owner = animation != nullptr ? res::File::findOwner(animation) : nullptr;
	return owner != nullptr ? owner->getObjects().get(animation->Track) : nullptr;
}

// These defaults leave the output untouched, so a track class without its own override silently
// produces nothing, and the caller's buffer keeps what it held.
void CAnimationTrackEx::applyBlendedValue(const void*, const float*, std::int32_t, void*, const CApplicatorInfo*) const {}
void CAnimationTrackEx::applyAddedValue(const void*, const float*, std::int32_t, void*, const CApplicatorInfo*) const {}
void CAnimationTrackEx::getWeightedBlendedValue(const void*, const float*, std::int32_t, void*, float) const {}
void CAnimationTrackEx::getWeightedAddedValue(const void*, const float*, std::int32_t, void*, float) const {}
void CAnimationTrackEx::getWeightedKeyBlendedValue(const SAnimationAccessor&, std::int32_t, std::int32_t, float, void*,
												   float) const
{
}
void CAnimationTrackEx::getWeightedKeyValue(const SAnimationAccessor&, std::int32_t, void*, float) const {}

// The target is handed over as the output buffer and the applicator info is ignored, so a class
// whose target is not plain memory has to override this. The time forms come through here and
// follow the override.
void CAnimationTrackEx::applyKeyBlendedValue(const SAnimationAccessor& accessor, std::int32_t key0, std::int32_t key1,
											 float alpha, void* target, const CApplicatorInfo*) const
{
	getKeyBlendedValue(accessor, key0, key1, alpha, target);
}

void CAnimationTrackEx::applyKeyBlendedDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey,
												  std::int32_t key0, std::int32_t key1, float alpha, void* target) const
{
	getKeyBlendedDeltaValue(accessor, referenceKey, key0, key1, alpha, target);
}

void CAnimationTrackEx::applyKeyValue(const SAnimationAccessor& accessor, std::int32_t key, void* target,
									  const CApplicatorInfo*) const
{
	getKeyValue(accessor, key, target);
}

void CAnimationTrackEx::applyKeyDeltaValue(const SAnimationAccessor& accessor, std::int32_t referenceKey, std::int32_t key,
										   void* target) const
{
	getKeyDeltaValue(accessor, referenceKey, key, target);
}

// Without overrides of the weighted key applies, the weighted time forms still search and move the
// key hint, but the target does not change.
void CAnimationTrackEx::applyWeightedBlendedValue(const void*, const float*, std::int32_t, void*, const CApplicatorInfo*,
												  float) const
{
}
void CAnimationTrackEx::applyWeightedAddedValue(const void*, const float*, std::int32_t, void*, const CApplicatorInfo*,
												float) const
{
}
void CAnimationTrackEx::applyWeightedKeyBlendedValue(const SAnimationAccessor&, std::int32_t, std::int32_t, float, void*,
													 const CApplicatorInfo*, float) const
{
}
void CAnimationTrackEx::applyWeightedKeyValue(const SAnimationAccessor&, std::int32_t, void*, const CApplicatorInfo*,
											  float) const
{
}

std::int32_t CAnimationTrackEx::referenceKey(const SAnimationAccessor& accessor, std::int32_t referenceTime)
{
	// The search's return value is not tested, so key 0 stands if the search leaves the variable
	// alone.
	std::int32_t key = 0;
	accessor.findKeyFrameNo(0, referenceTime, key);
	return key;
}

// If the search gives key 3 with factor 0.25, keys 3 and 4 are blended by 0.25. When it reports no
// interpolation, or interpolate is false, key 3 alone is read.
void CAnimationTrackEx::getValue(const SAnimationAccessor& accessor, std::int32_t time, void* out, bool interpolate) const
{
	evaluate(
		accessor, time, nullptr, interpolate,
		[&](std::int32_t key, float factor) { getKeyBlendedValue(accessor, key, key + 1, factor, out); },
		[&](std::int32_t key) { getKeyValue(accessor, key, out); });
}

void CAnimationTrackEx::applyValue(const SAnimationAccessor& accessor, std::int32_t time, void* target,
								   const CApplicatorInfo* info, bool interpolate) const
{
	evaluate(
		accessor, time, nullptr, interpolate,
		[&](std::int32_t key, float factor) { applyKeyBlendedValue(accessor, key, key + 1, factor, target, info); },
		[&](std::int32_t key) { applyKeyValue(accessor, key, target, info); });
}

// The hint is read by the search, so the caller has to initialise it. It receives the key
// afterwards, except when the channel is unusable, which leaves both hint and output as they were.
void CAnimationTrackEx::getValue(const SAnimationAccessor& accessor, std::int32_t time, void* out, std::int32_t& keyHint,
								 bool interpolate) const
{
	evaluate(
		accessor, time, &keyHint, interpolate,
		[&](std::int32_t key, float factor) { getKeyBlendedValue(accessor, key, key + 1, factor, out); },
		[&](std::int32_t key) { getKeyValue(accessor, key, out); });
}

void CAnimationTrackEx::applyValue(const SAnimationAccessor& accessor, std::int32_t time, void* target,
								   const CApplicatorInfo* info, std::int32_t& keyHint, bool interpolate) const
{
	evaluate(
		accessor, time, &keyHint, interpolate,
		[&](std::int32_t key, float factor) { applyKeyBlendedValue(accessor, key, key + 1, factor, target, info); },
		[&](std::int32_t key) { applyKeyValue(accessor, key, target, info); });
}

void CAnimationTrackEx::getValue(const SAnimationAccessor& accessor, std::int32_t referenceTime, std::int32_t time,
								 void* out, std::int32_t& keyHint, bool interpolate) const
{
	// Kept as a lambda so the reference search runs only after evaluate has accepted the channel.
	// The hint serves the main search only.
	const auto reference = [&] { return referenceKey(accessor, referenceTime); };
	evaluate(
		accessor, time, &keyHint, interpolate,
		[&](std::int32_t key, float factor) { getKeyBlendedDeltaValue(accessor, reference(), key, key + 1, factor, out); },
		[&](std::int32_t key) { getKeyDeltaValue(accessor, reference(), key, out); });
}

// The applicator info goes no further, because the delta key operations have no parameter for it.
void CAnimationTrackEx::applyValue(const SAnimationAccessor& accessor, std::int32_t referenceTime, std::int32_t time,
								   void* target, const CApplicatorInfo*, std::int32_t& keyHint, bool interpolate) const
{
	const auto reference = [&] { return referenceKey(accessor, referenceTime); };
	evaluate(
		accessor, time, &keyHint, interpolate,
		[&](std::int32_t key, float factor) {
			applyKeyBlendedDeltaValue(accessor, reference(), key, key + 1, factor, target);
		},
		[&](std::int32_t key) { applyKeyDeltaValue(accessor, reference(), key, target); });
}

// The output is also an input and has to hold a value before the call. The fourth argument picks
// the overload: a std::int32_t variable selects the key hint form, a float this one, and a literal
// 0 would convert to a weight.
void CAnimationTrackEx::getValue(const SAnimationAccessor& accessor, std::int32_t time, void* out, float weight,
								 bool interpolate) const
{
	evaluate(
		accessor, time, nullptr, interpolate,
		[&](std::int32_t key, float factor) { getWeightedKeyBlendedValue(accessor, key, key + 1, factor, out, weight); },
		[&](std::int32_t key) { getWeightedKeyValue(accessor, key, out, weight); });
}

void CAnimationTrackEx::getValue(const SAnimationAccessor& accessor, std::int32_t time, void* out, std::int32_t& keyHint,
								 float weight, bool interpolate) const
{
	evaluate(
		accessor, time, &keyHint, interpolate,
		[&](std::int32_t key, float factor) { getWeightedKeyBlendedValue(accessor, key, key + 1, factor, out, weight); },
		[&](std::int32_t key) { getWeightedKeyValue(accessor, key, out, weight); });
}

void CAnimationTrackEx::applyValue(const SAnimationAccessor& accessor, std::int32_t time, void* target,
								   const CApplicatorInfo* info, float weight, bool interpolate) const
{
	evaluate(
		accessor, time, nullptr, interpolate,
		[&](std::int32_t key, float factor) {
			applyWeightedKeyBlendedValue(accessor, key, key + 1, factor, target, info, weight);
		},
		[&](std::int32_t key) { applyWeightedKeyValue(accessor, key, target, info, weight); });
}

// A weight of zero still searches and updates the hint, as evaluate never sees the weight.
void CAnimationTrackEx::applyValue(const SAnimationAccessor& accessor, std::int32_t time, void* target,
								   const CApplicatorInfo* info, std::int32_t& keyHint, float weight, bool interpolate) const
{
	evaluate(
		accessor, time, &keyHint, interpolate,
		[&](std::int32_t key, float factor) {
			applyWeightedKeyBlendedValue(accessor, key, key + 1, factor, target, info, weight);
		},
		[&](std::int32_t key) { applyWeightedKeyValue(accessor, key, target, info, weight); });
}

// A raw copy: both buffers need getValueSize bytes and must not overlap, as memcpy requires.
void CAnimationTrackEx::getTargetValue(const void* target, void* out) const
{
	std::memcpy(out, target, static_cast<std::size_t>(getValueSize()));
}

} // namespace collada
} // namespace lumora
