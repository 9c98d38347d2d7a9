/*
 * Checks how SAnimationAccessor::findKeyFrameNo turns a time into a key index and an interpolation
 * factor, for each way of storing key times, with and without a hint for where to start. A table
 * drives the plain searches. The other tests cover key-time codes that are not known, the
 * SKeyFrameCache that channels of one pass share, and array lookup inside the data block. Output
 * variables start at values a search would not give, so the tests can see whether a call wrote
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumora_collada/AnimationTestSupport.h"

using namespace lumora::collada;
using animationtest::LoadedAnimations;

namespace
{
// Cannot be -1, since -1 is itself a hint under test.
constexpr std::int32_t kNoHint = -100;

// Packs the key times in the width the code asks for: 8 bits for 1, 16 bits for 3, 32 bits
// otherwise. The casts cut off high bits, so keys for code 1 must stay below 256 and keys for code
// 3 below 65536.
std::string timesOf(std::int32_t code, const std::vector<std::int32_t>& keys)
{
	std::vector<std::uint8_t> u8;
	std::vector<std::uint16_t> u16;
	for (std::int32_t k : keys)
	{
		u8.push_back(static_cast<std::uint8_t>(k));
		u16.push_back(static_cast<std::uint16_t>(k));
	}
	if (code == 1)
		return AnimationDataBlock::u8(u8);
	if (code == 3)
		return AnimationDataBlock::u16(u16);
	return AnimationDataBlock::s32(keys);
}

// A result of true means the caller must blend key and key + 1 by factor. False means that the
// key's value holds as it is: on a key, after the last key, with a single key, or with
// interpolation 0.
struct SearchCase
{
	const char* name;
	std::int32_t code;
	std::vector<std::int32_t> keys; // frames for codes 1 and 3, milliseconds for 4
	std::int32_t time;
	std::int32_t hint;              // kNoHint: the plain search
	std::uint32_t interpolation;
	std::int32_t key;
	bool result;
	float factor;                   // checked when result is true
};

// The factor is (time - key) / (next - key). Frames 3 and 6 land on 100 and 200 ms, so 150 ms
// gives 0.5. Frames 15 and 30 truncate to 499 and 999, so 600 ms gives 101 / 500 = 0.202. Before
// key 0 the result is still true, with the factor held at 0 instead of going negative.
const SearchCase kCases[] = {
	{"between frames, 8-bit", 1, {0, 3, 6}, 150, kNoHint, 1, 1, true, 0.5f},
	{"between frames, 16-bit", 3, {0, 3, 6}, 150, kNoHint, 1, 1, true, 0.5f},
	{"between frames, hinted", 1, {0, 3, 6}, 150, 0, 1, 1, true, 0.5f},
	{"between milliseconds", 4, {0, 100, 200}, 150, kNoHint, 1, 1, true, 0.5f},
	{"between milliseconds, hinted", 4, {0, 100, 200}, 150, 2, 1, 1, true, 0.5f},
	{"frames 15 and 30 count as 499 and 999 ms", 1, {0, 15, 30}, 600, kNoHint, 1, 1, true, 0.202f},
	{"the same, 16-bit and hinted", 3, {0, 15, 30}, 600, 1, 1, 1, true, 0.202f},
	{"on a key", 4, {0, 100, 200}, 100, kNoHint, 1, 1, false, 0},
	{"on a frame key", 1, {0, 3, 6}, 200, kNoHint, 1, 2, false, 0},
	{"on a key, hinted", 4, {0, 100, 200}, 100, 1, 1, 1, false, 0},
	{"after the last key", 4, {0, 100, 200}, 900, kNoHint, 1, 2, false, 0},
	{"after the last key, hinted", 4, {0, 100, 200}, 900, 0, 1, 2, false, 0},
	{"before key 1", 4, {10, 100, 200}, 50, kNoHint, 1, 0, true, 40.0f / 90.0f},
	{"before key 0", 4, {10, 100, 200}, 5, kNoHint, 1, 0, true, 0.0f},
	{"before key 0, hinted", 4, {10, 100, 200}, 5, 2, 1, 0, true, 0.0f},
	{"hold keys never interpolate", 4, {0, 100, 200}, 150, kNoHint, 0, 1, false, 0},
	{"hold keys, hinted", 4, {0, 100, 200}, 150, 0, 0, 1, false, 0},
	{"a hint past the end is clamped", 4, {0, 100, 200, 300}, 250, 99, 1, 2, true, 0.5f},
	{"a hint of -1 behaves as 0", 4, {0, 100, 200, 300}, 50, -1, 1, 0, true, 0.5f},
	{"a hint far behind", 4, {0, 100, 200, 300, 400, 500}, 450, 0, 1, 4, true, 0.5f},
	{"one key", 4, {100}, 150, kNoHint, 1, 0, false, 0},
	{"one key, hinted", 4, {100}, 50, 3, 1, 0, false, 0},
};
} // namespace

TEST(KeySearch, FindsTheBracketingKeyAndFactorForEveryKeyTimeCode)
{
	for (const SearchCase& c : kCases)
	{
		// The key-time code and the interpolation belong to the animation and not to the block, so
		// each case loads its own. The block carries three zero floats per key, as the search does
		// not depend on the output values.
		LoadedAnimations loaded({animationtest::animationOf(1, c.code, c.interpolation)});
		const std::string block = animationtest::block(timesOf(c.code, c.keys), static_cast<std::int32_t>(c.keys.size()),
													   AnimationDataBlock::f32(std::vector<float>(3 * c.keys.size(), 0.0f)),
													   static_cast<std::int32_t>(3 * c.keys.size()));
		const SAnimationAccessor accessor = loaded.accessor(block);
		std::int32_t key = -7;
		float factor = -7.0f;
		// The hint belongs to a separate overload, so the plain search is reached by leaving the
		// argument out, not by passing a special number.
		const bool result = c.hint == kNoHint ? accessor.findKeyFrameNo(0, c.time, key, factor)
											  : accessor.findKeyFrameNo(0, c.time, key, factor, c.hint);
		EXPECT_EQ(key, c.key) << c.name;
		EXPECT_EQ(result, c.result) << c.name;
		if (c.result)
			EXPECT_NEAR(factor, c.factor, 1e-6f) << c.name;
		else
			EXPECT_EQ(factor, -7.0f) << c.name << ": the factor is written only when interpolating";
		// The overload without a factor takes no hint either, so it is compared on the plain
		// cases. It must still report whether the caller would have to interpolate.
		if (c.hint == kNoHint)
		{
			std::int32_t plainKey = -7;
			EXPECT_EQ(accessor.findKeyFrameNo(0, c.time, plainKey), c.result) << c.name;
			EXPECT_EQ(plainKey, c.key) << c.name;
		}
	}
}

TEST(KeySearch, AnUnknownKeyTimeCodeFindsNothingAndWritesNothing)
{
	// 2 is the unknown key-time code. The three overloads must fail alike and leave both outputs
	// as they were.
	LoadedAnimations loaded({animationtest::animationOf(1, 2)});
	const std::string block = animationtest::floatBlock({0, 100, 200}, std::vector<float>(9, 0.0f));
	const SAnimationAccessor accessor = loaded.accessor(block);
	std::int32_t key = 5;
	float factor = 0.75f;
	EXPECT_FALSE(accessor.findKeyFrameNo(0, 150, key, factor));
	EXPECT_FALSE(accessor.findKeyFrameNo(0, 150, key, factor, 1));
	EXPECT_FALSE(accessor.findKeyFrameNo(0, 150, key));
	EXPECT_EQ(key, 5);
	EXPECT_EQ(factor, 0.75f);
}

TEST(KeySearch, TheSharedKeyCacheAnswersTheSecondChannelWithoutSearching)
{
	LoadedAnimations loaded({animationtest::animationOf(2), animationtest::animationOf(3)});
	// The second channel's own keys would give key 0: the cached answer shows no search ran.
	const std::string first = animationtest::floatBlock({0, 100, 200}, {0, 0, 0});
	// Searched on its own, this channel would answer key 0 with 150 / 1000 = 0.15 at 150 ms, while
	// the first gives key 1 with 0.5. The two answers cannot be mistaken for each other.
	const std::string second = animationtest::floatBlock({0, 1000, 2000}, {0, 0, 0});
	SKeyFrameCache cache;
	cache.reset(true);
	std::int32_t key = -1;
	float factor = -1.0f;
	EXPECT_TRUE(loaded.accessor(first, 0, &cache).findKeyFrameNo(0, 150, key, factor, 0));
	EXPECT_EQ(key, 1);
	std::int32_t cachedKey = -1;
	float cachedFactor = -1.0f;
	// Same time and same cache, so the first channel's answer comes back although the key times
	// differ. Sharing a cache is therefore right just for channels with equal key times.
	EXPECT_TRUE(loaded.accessor(second, 1, &cache).findKeyFrameNo(0, 150, cachedKey, cachedFactor));
	EXPECT_EQ(cachedKey, 1);
	EXPECT_FLOAT_EQ(cachedFactor, factor);

	cache.reset(false);
	EXPECT_TRUE(loaded.accessor(second, 1, &cache).findKeyFrameNo(0, 150, cachedKey, cachedFactor));
	EXPECT_EQ(cachedKey, 0) << "a disabled cache searches";
	EXPECT_FLOAT_EQ(cachedFactor, 0.15f);
}

TEST(KeySearch, APassAnswersEverySearchAsAFreshSearchWouldWithTheCacheOff)
{
	// Two channels over one key-time array: the pass shares their arithmetic, but a search with
	// another hint (on a key, hint 0 gives key 0 at factor 1, hint 1 gives key 1) or without one
	// is its own.
	LoadedAnimations loaded({animationtest::animationOf(2), animationtest::animationOf(3)});
	const std::string block = animationtest::floatBlock({0, 100, 200, 300}, {0, 0, 0, 0});
	struct Request
	{
		std::int32_t channel, time, hint;
	};
	// Neighbouring requests often share the time but differ in channel or hint. The second one
	// would get key 0 instead of key 1 if it reused the first one's answer.
	const Request requests[] = {{0, 100, 0},       {1, 100, 1}, {0, 100, 1}, {1, 100, 0},       {0, 100, kNoHint},
								{1, 100, kNoHint}, {1, 100, 0}, {0, 150, 1}, {1, 150, 1},       {1, 150, 3},
								{0, 250, 2},       {1, 250, 2}, {0, 250, 0}, {1, 250, kNoHint}, {0, 250, kNoHint}};
	SKeyFrameCache pass;
	pass.reset(false);
	for (const Request& r : requests)
	{
		SCOPED_TRACE(std::to_string(r.channel) + " at " + std::to_string(r.time) + " from " + std::to_string(r.hint));
		std::int32_t key = -1, freshKey = -1;
		float factor = -1.0f, freshFactor = -1.0f;
		// One accessor uses the pass object that lives through the whole list, the other has none
		// and searches afresh.
		const SAnimationAccessor shared = loaded.accessor(block, r.channel, &pass), alone = loaded.accessor(block, r.channel);
		const bool result = r.hint == kNoHint ? shared.findKeyFrameNo(0, r.time, key, factor)
											  : shared.findKeyFrameNo(0, r.time, key, factor, r.hint);
		const bool fresh = r.hint == kNoHint ? alone.findKeyFrameNo(0, r.time, freshKey, freshFactor)
											 : alone.findKeyFrameNo(0, r.time, freshKey, freshFactor, r.hint);
		EXPECT_EQ(result, fresh);
		EXPECT_EQ(key, freshKey);
		// Compared exactly, because shared arithmetic must not change a single bit. When the
		// search returns false, both factors stay at -1.
		EXPECT_EQ(factor, freshFactor);
	}
}

TEST(KeySearch, ArraysResolveRelativeToTheirOwnFieldAndStayInsideTheBlock)
{
	LoadedAnimations loaded({animationtest::animationOf(1)});
	// Not const, since a position inside it is overwritten below.
	std::string block = animationtest::floatBlock({0, 100}, {1, 2, 3, 4, 5, 6});
	const SAnimationAccessor accessor = loaded.accessor(block);
	EXPECT_EQ(accessor.getOutput(0).Count, 6);
	EXPECT_EQ(accessor.getKeyTimes(0).Count, 2);
	EXPECT_EQ(accessor.getArray(2).Data, nullptr) << "past n";
	// A position past the block's end resolves to no array.
	const std::int32_t far = 1 << 20;
	// Replaces the position stored for the output array with 1048576, far beyond this small block.
	// memcpy is used because the string's bytes need not be aligned for an int.
	std::memcpy(&block[16], &far, 4);
	EXPECT_EQ(loaded.accessor(block).getOutput(0).Data, nullptr);
}

TEST(KeySearch, AnUnknownCodeWithTheCacheOnAnswersWhatThePassHasSoFar)
{
	LoadedAnimations loaded({animationtest::animationOf(1, 2)});
	const std::string block = animationtest::floatBlock({0, 100, 200}, std::vector<float>(9, 0.0f));
	SKeyFrameCache cache;
	cache.reset(true);
	std::int32_t key = 5;
	float factor = 0.75f;
	EXPECT_FALSE(loaded.accessor(block, 0, &cache).findKeyFrameNo(0, 150, key, factor));
	// Differs from the search without a cache, which leaves the key untouched. With the cache on,
	// the key is written even though the code is unknown, and the time is recorded as searched.
	EXPECT_EQ(key, 0) << "key 0 and false when nothing was computed in the pass";
	EXPECT_EQ(cache.LastTime, 150);
}
