/*
 * Finds the keys of a stored animation channel that bracket a time and how far the time lies
 * between them. A search that gives a factor asks the enabled cache first, then the pass's memo,
 * and only then walks the key times in their stored format; store puts the answer into the cache.
 * Arrays come from relative positions in the data block, or from the view for sampler 0. The
 * methods are const yet write through KeyCache, so channels sharing one cache see each other's
 * results, and it must not serve two threads at once.
 */
#include "lumora/collada/SAnimationAccessor.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "lumora/collada/CAnimationTrackEx.h"
#include "lumora/core/lumoraMath.h"
#include "lumora/os/Printer.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace
{
//! The single-precision value nearest to 1000 / 30.
constexpr float kMsPerFrame = 33.333332f;

std::uint32_t readWord(const std::uint8_t* at)
{
	// Copied rather than dereferenced, since nothing here guarantees that the position is aligned
	// for a 32-bit read.
	std::uint32_t value;
	std::memcpy(&value, at, 4);
	return value;
}

//! A key-time array of one format: T the stored element, Frames whether it counts frames at 30
//! per second (else milliseconds). The searches are written once over it, so a search decides
//! the format once rather than at every comparison.
template <class T, bool Frames>
struct SKeyTimes
{
	static constexpr bool kFrames = Frames;
	//! Tells the formats apart in a pass's memo.
	static constexpr std::int32_t kFormat = static_cast<std::int32_t>(sizeof(T)) * 2 + (Frames ? 1 : 0);
	// Borrowed from the data block, which must outlive the search.
	const std::uint8_t* Data;
	std::int32_t Count;

	//! The value the search compares with key k: frames for frame codes, milliseconds otherwise.
	float compare(std::int32_t k) const
	{
		// The copy allows an array that starts at an address unsuited to T.
		T value;
		std::memcpy(&value, Data + static_cast<std::size_t>(k) * sizeof(T), sizeof(T));
		// Millisecond times beyond 2^24 are rounded here: 16777217 compares as 16777216.
		return static_cast<float>(value);
	}
	//! A key's time in milliseconds in floating point (frames times 33.333332).
	float time(std::int32_t k) const { return Frames ? compare(k) * kMsPerFrame : compare(k); }
	static float compared(std::int32_t time)
	{
		// The inverse of time(): 50 ms compares as about 1.5 against frame numbers, so the search
		// need not multiply each key it visits.
		return Frames ? static_cast<float>(time) / kMsPerFrame : static_cast<float>(time);
	}
};

//! Calls f with the array typed by its key-time code (1, 3 or 4, as searchCode answers).
template <class F>
decltype(auto) withKeyTimes(std::int32_t code, const SKeyArray& times, F&& f)
{
	// f is instantiated once for each format, so its return type has to be the same for the three
	// arrays.
	switch (code)
	{
	case 1:
		return f(SKeyTimes<std::uint8_t, true>{times.Data, times.Count});
	case 3:
		return f(SKeyTimes<std::uint16_t, true>{times.Data, times.Count});
	// Any code other than 1 and 3 lands here, so callers rule out unknown codes first, through
	// searchCode.
	default:
		return f(SKeyTimes<std::int32_t, false>{times.Data, times.Count});
	}
}

//! The last key at or before the compared time, key 0 before key 1 (key 0 is never compared).
template <class Times>
std::int32_t binarySearch(const Times& times, float t)
{
	// Keys below low are at or before t and keys above high are after it. With keys 0, 10, 20, 30
	// and t = 15, key 2 moves high to 1, key 1 moves low to 2, and the answer is 1. Of several
	// equal keys the last one is found.
	std::int32_t low = 1;
	std::int32_t high = times.Count - 1;
	while (low <= high)
	{
		const std::int32_t middle = (low + high) >> 1;
		if (t < times.compare(middle))
			high = middle - 1;
		else
			low = middle + 1;
	}
	// high is negative only for an empty array; a time before the first key ends with high at 0.
	return high < 0 ? 0 : high;
}

//! The search from a hint: a step back or one or two forward, then the full search when the
//! time is still not bracketed.
template <class Times>
std::int32_t hintedSearch(const Times& times, float t, std::int32_t hint)
{
	// The array must hold at least one key, or the clamped hint would be -1; searchCode has
	// refused empty arrays by then.
	const std::int32_t last = times.Count - 1;
	// With keys 0, 10, 20, 30, hint 0 and t = 25, key 1 is passed and key 2 (20) is still before
	// t, so h becomes 2 without a full search. The forward tests are strict: t = 10 with hint 0
	// stays on key 0, where binarySearch would answer 1. The result can therefore depend on the
	// hint.
	std::int32_t h = hint < 0 ? 0 : (hint > last ? last : hint);
	if (h > 0 && t < times.compare(h))
		--h;
	else if (h < last && t > times.compare(h + 1))
		h = (h + 1 < last && times.compare(h + 2) < t) ? h + 2 : h + 1;
	// Reached after a jump in time, and also for a time before key 0, where the full search
	// answers 0 again.
	if (h < last && (t < times.compare(h) || t > times.compare(h + 1)))
		h = binarySearch(times, t);
	return h;
}

// Gives a factor from 0 to 1 for any time: from 33 to 66, time 50 gives 17 / 33, about 0.515,
// while times outside the interval are clamped to its nearer end.
float factorWithin(std::int32_t t0, std::int32_t t1, std::int32_t time)
{
	// An interval without length would divide by zero, so it acts as a step at t0.
	if (t1 == t0)
		return time < t0 ? 0.0f : 1.0f;
	const float factor = (static_cast<float>(time) - static_cast<float>(t0)) / (static_cast<float>(t1) - static_cast<float>(t0));
	// Written as a negation so that NaN ends here too: two large times that differ as integers but
	// round to the same float can give 0 / 0.
	if (!(factor >= 0.0f))
		return 0.0f;
	return factor >= 1.0f ? 1.0f : factor;
}

//! The factor of the time between keys key and key + 1; a pass's memo (may be null) spares the
//! division when the previous channel met the same interval at the same time.
template <class Times>
float factorBetween(const Times& times, std::int32_t key, std::int32_t time, SKeyFrameCache* memo = nullptr)
{
	// The same array, format, key and time give the same interval and factor.
	if (memo != nullptr && memo->IntervalTime == time && memo->IntervalKey == key && memo->IntervalTimes == times.Data &&
		memo->IntervalFormat == Times::kFormat)
		return memo->IntervalFactor;
	// Whole milliseconds: frame times are truncated after the single-precision product.
	const std::int32_t t0 = core::truncateToInt32(times.time(key));
	// Reads key + 1, so the key must not be the last; the callers ask only when the raw flag is
	// set, which excludes it. With frame keys 0 and 1, time 33 is still before frame 1 (33.333332
	// ms) and finds key 0, but the end truncated to 33 makes the factor exactly 1.
	const std::int32_t t1 = core::truncateToInt32(times.time(key + 1));
	if (memo == nullptr)
		return factorWithin(t0, t1, time);
	memo->IntervalTimes = times.Data;
	memo->IntervalFormat = Times::kFormat;
	memo->IntervalKey = key;
	// Another array or key may still span the same milliseconds, in which case the stored factor
	// holds and only the identity above changes.
	if (memo->IntervalTime != time || memo->IntervalStart != t0 || memo->IntervalEnd != t1)
	{
		memo->IntervalTime = time;
		memo->IntervalStart = t0;
		memo->IntervalEnd = t1;
		memo->IntervalFactor = factorWithin(t0, t1, time);
	}
	return memo->IntervalFactor;
}

//! The key a search finds, and whether the time lies between it and the next (raw): through a
//! pass's memo (may be null) when the previous search had the same array, code, time and hint
//! (null: the search without hint), else from search(), which sets raw.
template <class Search>
std::int32_t sharedSearch(SKeyFrameCache* memo, const SKeyArray& times, std::int32_t code, std::int32_t time,
						  const std::int32_t* hint, bool& raw, Search search)
{
	// The flag is kept beside the hint because a search without hint stores 0, which is also a
	// valid hint.
	const bool hinted = hint != nullptr;
	const std::int32_t from = hinted ? *hint : 0;
	if (memo != nullptr && memo->SearchTimes == times.Data && memo->SearchCount == times.Count &&
		memo->SearchCode == code && memo->SearchTime == time && memo->SearchHinted == hinted && memo->SearchHint == from)
	{
		raw = memo->SearchBetween;
		return memo->SearchKey;
	}
	// Has to run before the memo is filled, as it is what sets raw.
	const std::int32_t key = search();
	if (memo != nullptr)
	{
		memo->SearchTimes = times.Data;
		memo->SearchCount = times.Count;
		memo->SearchCode = code;
		memo->SearchTime = time;
		memo->SearchHinted = hinted;
		memo->SearchHint = from;
		memo->SearchKey = key;
		memo->SearchBetween = raw;
	}
	return key;
}

//! The time as the search compares it, the division shared through a pass's memo (may be null).
template <class Times>
float comparedTime(const Times&, std::int32_t time, SKeyFrameCache* memo)
{
	// Millisecond formats compare the time without a division, so there is nothing worth keeping
	// for them.
	if (memo == nullptr || !Times::kFrames)
		return Times::compared(time);
	if (memo->FramesFor != time)
	{
		memo->FramesFor = time;
		memo->Frames = Times::compared(time);
	}
	return memo->Frames;
}

} // namespace

std::uint32_t keyTimeSize(std::int32_t code)
{
	switch (code)
	{
	case 1:
		return 1;
	case 3:
		return 2;
	case 4:
		return 4;
	// 0 marks an unknown code: searchCode then refuses the search, and checkBlock counts one byte
	// per key instead.
	default:
		return 0;
	}
}

const CAnimationTrackEx* SAnimationAccessor::getTrack() const
{
	// A view's track is taken as it is, even when null; it is not looked up again from the
	// animation.
	return View != nullptr ? View->Track : CAnimationTrackEx::of(Animation);
}

void SAnimationAccessor::getValue(std::int32_t time, void* out, std::int32_t& keyHint, bool interpolate) const
{
	const CAnimationTrackEx* track = getTrack();
	// Without a track, out and the hint keep their values, so the caller must have set them
	// beforehand.
	if (track != nullptr)
		track->getValue(*this, time, out, keyHint, interpolate);
}

void SAnimationAccessor::applyValue(std::int32_t time, void* target, const animation_track::CApplicatorInfo* info,
									std::int32_t& keyHint, bool interpolate) const
{
	const CAnimationTrackEx* track = getTrack();
	if (track != nullptr)
		track->applyValue(*this, time, target, info, keyHint, interpolate);
}

bool SAnimationAccessor::finish(std::int32_t sampler, const SKeyArray& times, std::int32_t time, std::int32_t key,
								bool raw, float* factor) const
{
	// raw only says that the time lies strictly past a key that has a successor, or before key 0.
	// A sampler that does not interpolates turns it into false, and the factor is then left
	// unwritten.
	const bool result = raw && interpolates(sampler);
	if (result && factor != nullptr)
		*factor = withKeyTimes(keyTimeCode(), times,
							   [&](const auto& typed) { return factorBetween(typed, key, time, KeyCache); });
	return result;
}

std::int32_t SAnimationAccessor::keyTimeCode() const
{
	if (View != nullptr)
		return View->KeyTimeFormat;
	// Sampler 0 decides the format for all samplers of the channel, so a search on another sampler
	// reads its array with this code too.
	const SAnimationOutput* first = getSampler(0);
	return first != nullptr ? first->KeyTimeFormat : 0;
}

bool SAnimationAccessor::cached(std::int32_t time, std::int32_t& key, float* factor, bool& result) const
{
	// Only the time is compared, not the sampler or the array. The cache may therefore be enabled
	// only where the channels share one key-time array, and the first channel's interpolation
	// answer then serves the others as well.
	if (KeyCache == nullptr || !KeyCache->Enabled || KeyCache->LastTime != time)
		return false;
	key = KeyCache->KeyIndex;
	// Written even when the stored result is false, so the factor counts only together with a true
	// result.
	if (factor != nullptr)
		*factor = KeyCache->Factor;
	result = KeyCache->LastResult;
	return true;
}

std::int32_t SAnimationAccessor::searchCode(const SKeyArray& times) const
{
	const std::int32_t code = keyTimeCode();
	// 0 stands for an unknown code, no keys or no data alike; past this test the search can rely
	// on at least one key.
	return keyTimeSize(code) != 0 && times.Count > 0 && times.Data != nullptr ? code : 0;
}

bool SAnimationAccessor::answer(std::int32_t sampler, const SKeyArray& times, std::int32_t time, std::int32_t found,
								bool raw, std::int32_t& key, float& factor) const
{
	float computed = 0.0f;
	// The factor goes to a local first, so the caller's variable stays untouched unless the result
	// is true.
	const bool result = finish(sampler, times, time, found, raw, &computed);
	return store(time, found, result, computed, key, factor);
}

bool SAnimationAccessor::recordInterpolates(std::int32_t sampler) const
{
	const SAnimationOutput* record = getSampler(sampler);
	// A missing record reads as not interpolating, which yields the found key alone.
	return record != nullptr && record->Interpolation != 0;
}

bool SAnimationAccessor::store(std::int32_t time, std::int32_t found, bool result, float computed, std::int32_t& key,
							   float& factor) const
{
	// Only the enabled flag governs these fields; the search memo in the same object is filled by
	// sharedSearch and factorBetween regardless.
	if (KeyCache != nullptr && KeyCache->Enabled)
	{
		KeyCache->LastTime = time;
		KeyCache->KeyIndex = found;
		// A false result keeps the earlier factor in the cache, and cached hands that one out.
		if (result)
			KeyCache->Factor = computed;
		KeyCache->LastResult = result;
	}
	key = found;
	if (result)
		factor = computed;
	return result;
}

bool SAnimationAccessor::findKeyFrameNo(std::int32_t sampler, const SKeyArray& times, std::int32_t time,
										std::int32_t& key, float& factor) const
{
	bool result = false;
	if (cached(time, key, &factor, result))
		return result;
	const std::int32_t code = searchCode(times);
	if (code == 0)
	{
		// Without an enabled cache, key and factor stay as the caller set them.
		if (KeyCache == nullptr || !KeyCache->Enabled)
			return false;
		// An array that cannot be searched repeats the cache's last answer and claims the time for
		// it, so later channels at this time get the same. Right after reset that answer is key 0,
		// factor 0 and false.
		KeyCache->LastTime = time;
		key = KeyCache->KeyIndex;
		factor = KeyCache->Factor;
		return KeyCache->LastResult;
	}
	// Tried before choosing the typed array, to spare that step when the previous channel made the
	// same search.
	if (memoAnswer(sampler, times, code, time, nullptr, key, factor, result))
		return result;
	return withKeyTimes(code, times, [&](const auto& typed) {
		bool raw = false;
		const std::int32_t found = sharedSearch(KeyCache, times, code, time, nullptr, raw, [&] {
			const std::int32_t k = binarySearch(typed, comparedTime(typed, time, KeyCache));
			// A time exactly on a key needs no blend, and the last key has no successor to blend
			// with. The comparison uses the untruncated key time, so frame 1 at 33.333332 ms is
			// never met exactly by whole milliseconds.
			raw = static_cast<float>(time) != typed.time(k) && k + 1 != typed.Count;
			return k;
		});
		return answer(sampler, times, time, found, raw, key, factor);
	});
}

bool SAnimationAccessor::findKeyFrameNo(std::int32_t sampler, const SKeyArray& times, std::int32_t time,
										std::int32_t& key) const
{
	// This variant reads the cache but fills neither it nor the memo, since it has no factor to
	// store for later channels.
	bool result = false;
	if (cached(time, key, nullptr, result))
		return result;
	const std::int32_t code = searchCode(times);
	// Leaves key unwritten, unlike the variants with a factor, which can repeat the cached answer
	// here.
	if (code == 0)
		return false;
	const bool raw = withKeyTimes(code, times, [&](const auto& typed) {
		key = binarySearch(typed, typed.compared(time));
		return static_cast<float>(time) != typed.time(key) && key + 1 != typed.Count;
	});
	return finish(sampler, times, time, key, raw, nullptr);
}

bool SAnimationAccessor::findKeyFrameNo(std::int32_t sampler, const SKeyArray& times, std::int32_t time,
										std::int32_t& key, float& factor, std::int32_t hint) const
{
	bool result = false;
	if (cached(time, key, &factor, result))
		return result;
	const std::int32_t code = searchCode(times);
	// The plain search handles the unsearchable array, so the fallback to the cached answer exists
	// in one place.
	if (code == 0)
		return findKeyFrameNo(sampler, times, time, key, factor);
	if (memoAnswer(sampler, times, code, time, &hint, key, factor, result))
		return result;
	return withKeyTimes(code, times, [&](const auto& typed) {
		bool raw = false;
		// The hint is part of the memo's identity, because hintedSearch may answer differently for
		// another hint when a time falls exactly on a key.
		const std::int32_t h = sharedSearch(KeyCache, times, code, time, &hint, raw, [&] {
			const std::int32_t found = hintedSearch(typed, comparedTime(typed, time, KeyCache), hint);
			raw = static_cast<float>(time) != typed.time(found) && found != typed.Count - 1;
			return found;
		});
		// The factor comes from the same typed array, without deciding the format again.
		float computed = 0.0f;
		const bool interpolated = raw && interpolates(sampler);
		if (interpolated)
			computed = factorBetween(typed, h, time, KeyCache);
		return store(time, h, interpolated, computed, key, factor);
	});
}

bool SAnimationAccessor::memoAnswer(std::int32_t sampler, const SKeyArray& times, std::int32_t code, std::int32_t time,
								   const std::int32_t* hint, std::int32_t& key, float& factor, bool& result) const
{
	// What sharedSearch and factorBetween would answer from the memo, without the typed walk:
	// the channels of one character mostly search one key-time array at one time.
	const SKeyFrameCache* memo = KeyCache;
	// The same conditions as in sharedSearch; a field added to that memo has to be compared in
	// both places.
	if (memo == nullptr || memo->SearchTimes != times.Data || memo->SearchCount != times.Count ||
		memo->SearchCode != code || memo->SearchTime != time || memo->SearchHinted != (hint != nullptr) ||
		memo->SearchHint != (hint != nullptr ? *hint : 0))
		return false;
	const std::int32_t found = memo->SearchKey;
	const bool interpolated = memo->SearchBetween && interpolates(sampler);
	if (!interpolated)
	{
		// No factor is needed here, so the interval part of the memo need not match.
		result = store(time, found, false, 0.0f, key, factor);
		return true;
	}
	// Only the type is used; no key is read.
	const std::int32_t format = withKeyTimes(code, times, [](const auto& typed) {
		return std::remove_cvref_t<decltype(typed)>::kFormat;
	});
	// The search matched but its factor was not kept. False sends the caller to the typed walk,
	// where sharedSearch hits the memo and only the factor is computed.
	if (memo->IntervalTime != time || memo->IntervalKey != found || memo->IntervalTimes != times.Data ||
		memo->IntervalFormat != format)
		return false;
	result = store(time, found, true, memo->IntervalFactor, key, factor);
	return true;
}

bool SAnimationAccessor::findKeyFrameNo(std::int32_t sampler, std::int32_t time, std::int32_t& key, float& factor) const
{
	// getKeyTimes takes the view's array for sampler 0 and otherwise resolves and bounds-checks it
	// anew on each call.
	return findKeyFrameNo(sampler, getKeyTimes(sampler), time, key, factor);
}

bool SAnimationAccessor::findKeyFrameNo(std::int32_t sampler, std::int32_t time, std::int32_t& key) const
{
	return findKeyFrameNo(sampler, getKeyTimes(sampler), time, key);
}

bool SAnimationAccessor::findKeyFrameNo(std::int32_t sampler, std::int32_t time, std::int32_t& key, float& factor,
										std::int32_t hint) const
{
	return findKeyFrameNo(sampler, getKeyTimes(sampler), time, key, factor, hint);
}

SKeyArray SAnimationAccessor::getArray(std::uint32_t k) const
{
	if (Data == nullptr || DataSize < 4)
		return {};
	const std::uint32_t n = readWord(Data);
	// The second test keeps the count and position words inside the block whatever n claims: 20
	// bytes hold (20 - 4) / 8 = 2 pairs, so k may be 0 or 1. It also bounds k before 8 * k is
	// formed.
	if (k >= n || k >= (DataSize - 4) / 8)
		return {};
	// For k = 1 the position word is at byte 16 and the count at byte 12; a stored position of 24
	// puts the array at byte 40, as it counts from the position word itself.
	const std::uint32_t field = 8 + 8 * k;
	const auto count = static_cast<std::int32_t>(readWord(Data + field - 4));
	const auto relative = static_cast<std::int32_t>(readWord(Data + field));
	// Summed in 64 bits, since the stored position is signed and the sum could leave the 32-bit
	// range.
	const std::int64_t position = static_cast<std::int64_t>(field) + relative;
	// A start equal to the block size is accepted, as an empty array may end the block. Only the
	// start is checked: the element size is unknown here, so the length is left to resolveKeyTimes
	// and checkBlock.
	if (count < 0 || position < 0 || position > DataSize)
		return {};
	return SKeyArray{count, Data + position};
}

const SAnimationOutput* SAnimationAccessor::getSampler(std::int32_t sampler) const
{
	// Outputs is indexed by channel number, so ChannelCount bounds the samplers too.
	if (Animation == nullptr || sampler < 0 || sampler >= Animation->ChannelCount)
		return nullptr;
	const SAnimationOutput* samplers = Animation->Outputs.get();
	return samplers != nullptr ? samplers + sampler : nullptr;
}

SKeyArray SAnimationAccessor::resolveOutput(std::int32_t sampler) const
{
	const SAnimationOutput* record = getSampler(sampler);
	return record != nullptr ? getArray(record->ValueArray) : SKeyArray{};
}

SKeyArray SAnimationAccessor::resolveKeyTimes(std::int32_t sampler) const
{
	const SAnimationOutput* record = getSampler(sampler);
	const SAnimationOutput* first = getSampler(0);
	if (record == nullptr)
		return {};
	// first is not null here: a record for any sampler implies a non-empty table.
	const SKeyArray times = getArray(record->KeyTimeArray);
	// Searched in place: a count running past the block reads as no keys.
	const std::uint64_t bytes = static_cast<std::uint64_t>(times.Count) * keyTimeSize(first->KeyTimeFormat);
	// The null test must come first, as the subtraction needs a pointer into the block. An unknown
	// code gives 0 bytes and passes, but searchCode refuses it afterwards.
	if (times.Data == nullptr || bytes > DataSize - static_cast<std::uint32_t>(times.Data - Data))
		return {};
	return times;
}

SChannel::Type SAnimationAccessor::getType(std::int32_t channel) const
{
	// 0 also answers for a channel that does not exist, so the result alone does not prove that
	// there is one.
	if (Animation == nullptr || channel < 0 || channel >= Animation->ChannelCount)
		return 0;
	const SChannel* channels = Animation->Channels.get();
	return channels != nullptr ? channels[channel].ChannelType : 0;
}

// Tests the stored reference only; resolveDefaultValue can still answer null when the record's own
// value is absent.
bool SAnimationAccessor::hasDefaultValue() const { return Animation != nullptr && Animation->Selection.Value != 0; }

const void* SAnimationAccessor::resolveDefaultValue() const
{
	const SComponentSelection* record = hasDefaultValue() ? Animation->Selection.get() : nullptr;
	return record != nullptr ? record->Value.get() : nullptr;
}

const float* SAnimationAccessor::resolveOffsets() const
{
	const SKeyStorage* storage = Animation != nullptr ? Animation->KeyStorage.get() : nullptr;
	return storage != nullptr ? storage->Offsets.get() : nullptr;
}

const float* SAnimationAccessor::resolveScales() const
{
	const SKeyStorage* storage = Animation != nullptr ? Animation->KeyStorage.get() : nullptr;
	return storage != nullptr ? storage->Scales.get() : nullptr;
}

bool SAnimationAccessor::checkRecords(const SKeyLayout& layout, const char*& why) const
{
	// A negative count turns into a huge number here, but the count is tested before used is read.
	// Animation must not be null; report sees to that.
	const std::uint32_t used = layout.AllChannels ? static_cast<std::uint32_t>(Animation->ChannelCount) : 1;
	// The reason is set ahead of each test so that an early return leaves the right one; after
	// success it means nothing.
	why = "its channel records are missing";
	if (Animation->ChannelCount <= 0 || res::File::record(Animation->Channels, used) == nullptr ||
		res::File::record(Animation->Outputs, used) == nullptr)
		return false;
	why = "its quantisation record has too few components";
	if (layout.QuantComponents != 0)
	{
		const SKeyStorage* storage = res::File::record(Animation->KeyStorage);
		if (storage == nullptr || res::File::record(storage->Scales, layout.QuantComponents) == nullptr ||
			res::File::record(storage->Offsets, layout.QuantComponents) == nullptr)
			return false;
	}
	why = "its default value is too short";
	if (hasDefaultValue() && layout.DefaultBytes != 0)
	{
		// A record without a value of its own is accepted. Otherwise the reference is retyped to
		// bytes, so that DefaultBytes can serve as the element count.
		const SComponentSelection* record = res::File::record(Animation->Selection);
		if (record == nullptr ||
			(record->Value.Value != 0 &&
			 res::File::record(res::Ptr32<const std::uint8_t>{record->Value.Value}, layout.DefaultBytes) == nullptr))
			return false;
	}
	return true;
}

bool SAnimationAccessor::checkBlock(const SKeyLayout& layout, const char*& why) const
{
	const std::uint32_t used = layout.AllChannels ? static_cast<std::uint32_t>(Animation->ChannelCount) : 1;
	why = "its channel records are missing";
	// The samplers form one table, so finding the last one used vouches for those before it, which
	// the loop dereferences without a test.
	if (used == 0 || getSampler(static_cast<std::int32_t>(used) - 1) == nullptr)
		return false;
	why = "its data block is too short";
	// The table of counts and positions must fit by itself: n pairs need 4 + 8 * n bytes.
	if (Data == nullptr || DataSize < 4 || readWord(Data) > (DataSize - 4) / 8)
		return false;
	const std::uint32_t timeSize = keyTimeSize(getSampler(0)->KeyTimeFormat);
	for (std::uint32_t i = 0; i < used; ++i)
	{
		const SAnimationOutput& sampler = *getSampler(static_cast<std::int32_t>(i));
		const SKeyArray times = getArray(sampler.KeyTimeArray);
		const SKeyArray values = getArray(sampler.ValueArray);
		// Bytes from the array's start to the block's end; valid only for a non-null array, hence
		// the order of the tests below.
		const auto left = [&](const SKeyArray& a) { return DataSize - static_cast<std::uint32_t>(a.Data - Data); };
		why = "an array lies outside its data block";
		// The products are formed in 64 bits so that a large count cannot wrap around and pass.
		if (times.Data == nullptr || values.Data == nullptr ||
			static_cast<std::uint64_t>(times.Count) * (timeSize == 0 ? 1 : timeSize) > left(times) ||
			static_cast<std::uint64_t>(values.Count) * layout.ElementSize > left(values))
			return false;
		why = "a value array is shorter than its keys";
		// At least one key is required. With 10 keys of 3 elements, the value array needs 30
		// elements; more are accepted.
		if (times.Count < 1 ||
			static_cast<std::uint64_t>(values.Count) < static_cast<std::uint64_t>(times.Count) * layout.ElementsPerKey)
			return false;
	}
	return true;
}

bool SAnimationAccessor::isUsable(const SKeyLayout& layout) const
{
	// The view's answer holds only for the layout it was checked with; another layout has the
	// block checked again.
	if (View != nullptr && View->Track != nullptr && View->Layout == layout)
		return View->Usable;
	const char* why = "";
	return Animation != nullptr && checkBlock(layout, why);
}

bool SAnimationAccessor::report(const SKeyLayout& layout) const
{
	if (Animation == nullptr)
		return false;
	const char* why = "";
	// The records go first, since the block check reads the sampler records. Without a block they
	// alone decide, and isUsable checks the block once there is one.
	if (checkRecords(layout, why) && (Data == nullptr || checkBlock(layout, why)))
		return true;
	// Either may be missing for a damaged container; the message then shows "?" or an empty id.
	const res::File* owner = res::File::findOwner(Animation);
	const char* id = res::File::string(Animation->Id);
	os::Printer::log((std::string("Animation \"") + (id != nullptr ? id : "") + "\" of \"" +
					  (owner != nullptr ? owner->getName() : std::string("?")) + "\" is not played: " + why)
						 .c_str(),
					 ELL_WARNING);
	return false;
}

} // namespace collada
} // namespace lumora
