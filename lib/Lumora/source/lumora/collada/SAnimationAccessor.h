#ifndef LUMORA_COLLADA_SANIMATIONACCESSOR_H
#define LUMORA_COLLADA_SANIMATIONACCESSOR_H

#include <cstdint>

#include "lumora/collada/SColladaAnimation.h"

namespace lumora
{
namespace collada
{
namespace animation_track
{
class CApplicatorInfo;
}
class CAnimationTrackEx;

//! The last key search of one evaluation pass, shared by the channels of a container whose
//! channels all use one key-time array.
struct SKeyFrameCache
{
	//! A time no request uses: the first search of a pass is always computed.
	static constexpr std::int32_t kNoTime = INT32_MIN;

	float Factor = 0.0f;
	std::int32_t LastTime = kNoTime;
	std::int32_t KeyIndex = 0;
	bool LastResult = false;
	bool Enabled = false;

	//! Pure results the channels of a pass share whether or not the cache is enabled, since their
	//! keys mostly lie on common key-time arrays: the last search with a factor (array, code,
	//! time and hint, if any, in; key and whether the time lies between keys out), the pass time
	//! in frames, and the factor within the last key interval (whole milliseconds t0 to t1) met.
	const std::uint8_t* SearchTimes = nullptr;
	std::int32_t SearchCount = 0;
	std::int32_t SearchCode = 0;
	std::int32_t SearchTime = kNoTime;
	bool SearchHinted = false;
	std::int32_t SearchHint = 0;
	std::int32_t SearchKey = 0;
	bool SearchBetween = false;
	std::int32_t FramesFor = kNoTime;
	float Frames = 0.0f;
	std::int32_t IntervalTime = kNoTime;
	//! The array, format and key the interval was last read from (the same give the same factor).
	const std::uint8_t* IntervalTimes = nullptr;
	std::int32_t IntervalFormat = 0;
	std::int32_t IntervalKey = -1;
	std::int32_t IntervalStart = 0;
	std::int32_t IntervalEnd = 0;
	float IntervalFactor = 0.0f;

	//! Starts a pass; enabled from the container's shared-key flag.
	void reset(bool enabled)
	{
		*this = SKeyFrameCache{};
		Enabled = enabled;
	}
};

//! One array of an animation data block: element count and first element, null when absent.
struct SKeyArray
{
	std::int32_t Count = 0;
	const std::uint8_t* Data = nullptr;
};

//! What a track reads of one channel, so a channel is checked before it is used.
struct SKeyLayout
{
	std::uint32_t ElementSize;      //!< bytes of one stored key element
	std::uint32_t ElementsPerKey;   //!< elements of one key
	std::uint32_t QuantComponents;  //!< scales and offsets needed (0: keys are not quantised)
	std::uint32_t DefaultBytes;     //!< bytes of the default value the track reads when it has one
	bool AllChannels;               //!< every channel on its own sampler (else channel 0 only)

	bool operator==(const SKeyLayout&) const = default;
};

//! One channel resolved for one data block: its track, the key-time and key-value arrays of
//! sampler 0, and whether the block holds the channel whole for the track's layout. Kept per
//! binding and handed to the accessor, so the look-ups and checks run when the channel is bound
//! or another block arrives, not at every evaluation. A view names the block it was resolved in by
//! address, size and serial (the segment data's, never repeated), so a block that arrives where
//! an evicted one lay is resolved anew; release forgets the block.
struct SChannelView
{
	const SAnimation* Animation = nullptr;
	const CAnimationTrackEx* Track = nullptr;
	const std::uint8_t* Data = nullptr;
	std::uint32_t DataSize = 0;
	std::uint64_t DataSerial = 0;
	//! The layout the block was checked for, and the answer.
	SKeyLayout Layout{};
	bool Usable = false;
	//! Sampler 0: its key-time code (0 without a sampler), whether it interpolates, its arrays.
	std::int32_t KeyTimeFormat = 0;
	bool Interpolates = false;
	SKeyArray Times;
	SKeyArray Values;
	//! The records' default value and de-quantisation factors (null when absent).
	const void* DefaultValue = nullptr;
	const float* Scales = nullptr;
	const float* Offsets = nullptr;

	//! Makes the view serve the animation with the block: the track is looked up when the
	//! animation changes, the arrays are resolved and checked when the block changes. Null data
	//! releases the block. Answers whether the channel can be evaluated.
	bool refresh(const SAnimation* animation, const void* data, std::uint32_t size, std::uint64_t serial)
	{
		if (animation == Animation && data == Data && size == DataSize && serial == DataSerial && data != nullptr)
			return Usable;
		return resolve(animation, data, size, serial);
	}
	//! Forgets the block (and its arrays); the track stays.
	void release();

private:
	bool resolve(const SAnimation* animation, const void* data, std::uint32_t size, std::uint64_t serial);
};

//! Read-only view of one animation channel for one evaluation: finds the keys that bracket a
//! time, hands out the key arrays, the default value and the de-quantisation factors, and forwards
//! evaluations to the animation's track. Built on the stack per channel; owns nothing.
//!
//! The data block keeps its stored form: n, then per array a count and a position relative to the
//! position field itself; arrays are resolved through getArray, bounds-checked against the block.
struct SAnimationAccessor
{
	const SAnimation* Animation;
	const std::uint8_t* Data;       //!< the animation data block, may be null
	SKeyFrameCache* KeyCache;       //!< may be null
	std::uint32_t DataSize;         //!< bytes of the data block

	const SChannelView* View;       //!< the channel resolved for the data block, may be null

	SAnimationAccessor(const SAnimation* animation, const void* data, std::uint32_t dataSize,
					   SKeyFrameCache* cache = nullptr)
		: Animation(animation), Data(static_cast<const std::uint8_t*>(data)), KeyCache(cache), DataSize(dataSize),
		  View(nullptr)
	{
	}
	//! Over a refreshed view: its animation and block, and its resolved arrays and track.
	explicit SAnimationAccessor(const SChannelView& view, SKeyFrameCache* cache = nullptr)
		: Animation(view.Animation), Data(view.Data), KeyCache(cache), DataSize(view.DataSize), View(&view)
	{
	}

	//! The animation's track (the view's when there is one), or null.
	const CAnimationTrackEx* getTrack() const;

	// --- forwarding to the animation's track --------------------------------------------------
	//! The hinted evaluation of the animation's track; nothing without a track.
	void getValue(std::int32_t time, void* out, std::int32_t& keyHint, bool interpolate) const;
	void applyValue(std::int32_t time, void* target, const animation_track::CApplicatorInfo* info,
					std::int32_t& keyHint, bool interpolate) const;

	// --- key search -------------------------------------------------------------------------------
	//! Plain search: whether to interpolate; key always set, factor only when true. An unknown
	//! key-time code answers false and writes nothing.
	bool findKeyFrameNo(std::int32_t sampler, std::int32_t time, std::int32_t& key, float& factor) const;
	//! The same without a factor.
	bool findKeyFrameNo(std::int32_t sampler, std::int32_t time, std::int32_t& key) const;
	//! Search from the key hint (clamped to the array): one or two comparisons in steady playback.
	bool findKeyFrameNo(std::int32_t sampler, std::int32_t time, std::int32_t& key, float& factor,
						std::int32_t hint) const;
	//! The twins over an explicit key-time array of the sampler's format.
	bool findKeyFrameNo(std::int32_t sampler, const SKeyArray& times, std::int32_t time, std::int32_t& key,
						float& factor) const;
	bool findKeyFrameNo(std::int32_t sampler, const SKeyArray& times, std::int32_t time, std::int32_t& key) const;
	bool findKeyFrameNo(std::int32_t sampler, const SKeyArray& times, std::int32_t time, std::int32_t& key,
						float& factor, std::int32_t hint) const;

	// --- records ------------------------------------------------------------------------------------
	//! Array k of the data block; empty when k or the array lies outside the block.
	SKeyArray getArray(std::uint32_t k) const;
	//! The sampler's key-value array.
	SKeyArray getOutput(std::int32_t sampler) const
	{
		return View != nullptr && sampler == 0 ? View->Values : resolveOutput(sampler);
	}
	//! The sampler's key-time array; empty when it does not fit in the block.
	SKeyArray getKeyTimes(std::int32_t sampler) const
	{
		return View != nullptr && sampler == 0 ? View->Times : resolveKeyTimes(sampler);
	}
	const SAnimationOutput* getSampler(std::int32_t sampler) const;
	SChannel::Type getType(std::int32_t channel) const;
	std::int32_t getChannelsCount() const { return Animation != nullptr ? Animation->ChannelCount : 0; }
	bool hasDefaultValue() const;
	const void* getDefaultValue() const { return View != nullptr ? View->DefaultValue : resolveDefaultValue(); }
	const float* getOffsets() const { return View != nullptr ? View->Offsets : resolveOffsets(); }
	const float* getScales() const { return View != nullptr ? View->Scales : resolveScales(); }
	//! The same read from the records and the block, never from the view.
	SKeyArray resolveOutput(std::int32_t sampler) const;
	SKeyArray resolveKeyTimes(std::int32_t sampler) const;
	const void* resolveDefaultValue() const;
	const float* resolveOffsets() const;
	const float* resolveScales() const;

	//! Whether the data block holds the channels the layout names whole: arrays inside the block,
	//! value arrays as long as their key times need. Silent and plain arithmetic: it runs before
	//! every evaluation, over records that report accepted when the track was chosen; a view
	//! checked for the same layout answers at once.
	bool isUsable(const SKeyLayout& layout) const;
	//! The check of the records (channel and sampler records, quantisation components, default
	//! value, all inside container memory) and, with a data block, of the block: once before use,
	//! with a log line naming the container and what is wrong.
	bool report(const SKeyLayout& layout) const;

private:
	bool checkRecords(const SKeyLayout& layout, const char*& why) const;
	bool checkBlock(const SKeyLayout& layout, const char*& why) const;
	//! The answer of a search with the sampler's interpolation word, and the factor when true.
	bool finish(std::int32_t sampler, const SKeyArray& times, std::int32_t time, std::int32_t key, bool raw,
				float* factor) const;
	//! The cache's answer when it holds one for the time (key, factor when asked, result).
	bool cached(std::int32_t time, std::int32_t& key, float* factor, bool& result) const;
	//! The key-time code of sampler 0 (the view's when there is one), 0 without a sampler.
	std::int32_t keyTimeCode() const;
	//! The key-time code of sampler 0 when the array can be searched, else 0.
	std::int32_t searchCode(const SKeyArray& times) const;
	//! Whether the sampler interpolates at all (its interpolation word is not 0).
	bool interpolates(std::int32_t sampler) const
	{
		return View != nullptr && sampler == 0 ? View->Interpolates : recordInterpolates(sampler);
	}
	bool recordInterpolates(std::int32_t sampler) const;
	//! The memo's answer when it holds this search (hinted from the hint, or plain when null) and
	//! the factor of its interval.
	bool memoAnswer(std::int32_t sampler, const SKeyArray& times, std::int32_t code, std::int32_t time,
					const std::int32_t* hint, std::int32_t& key, float& factor, bool& result) const;
	//! A search's result through the cache (filled when enabled) into key and factor.
	bool store(std::int32_t time, std::int32_t found, bool result, float computed, std::int32_t& key,
			   float& factor) const;
	//! The search's answer through the cache (filled when enabled) into key and factor.
	bool answer(std::int32_t sampler, const SKeyArray& times, std::int32_t time, std::int32_t found, bool raw,
				std::int32_t& key, float& factor) const;
};

//! Bytes of one key time of a key-time code (1, 3 or 4), 0 for any other code.
std::uint32_t keyTimeSize(std::int32_t code);

} // namespace collada
} // namespace lumora

#endif
