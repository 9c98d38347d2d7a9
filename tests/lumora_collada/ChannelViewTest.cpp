// Channel views: a binding's channel resolved once for a block, and resolved anew whenever another
// block arrives, even at the same address; a damaged block stays refused through the view.
#include <gtest/gtest.h>

#include <cstring>

#include "lumora/collada/CFloatEx.h"
#include "lumora_collada/AnimationTestSupport.h"

using namespace lumora;
using namespace lumora::collada;
using animationtest::LoadedAnimations;

namespace
{
std::uint32_t word(const std::string& b, std::size_t at)
{
	std::uint32_t v;
	std::memcpy(&v, b.data() + at, 4);
	return v;
}

void putWord(std::string& b, std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); }

//! The same two arrays of 12 bytes each with their contents and positions swapped: another
//! layout of the same size.
std::string swappedArrays(std::string b)
{
	const std::uint32_t first = 8 + word(b, 8), second = 16 + word(b, 16);
	const std::string a = b.substr(first, 12), c = b.substr(second, 12);
	b.replace(second, 12, a);
	b.replace(first, 12, c);
	putWord(b, 8, second - 8);
	putWord(b, 16, first - 16);
	return b;
}

struct ChannelView : ::testing::Test
{
	ChannelView() : loaded({animationtest::animationOf(28)}) { loaded.setTrack(0, &animation_track::CFloatEx::s_Instance); }
	static std::string block(std::vector<float> values)
	{
		return animationtest::block(AnimationDataBlock::s32({0, 100, 200}), 3, AnimationDataBlock::f32(values), 3);
	}
	float at(std::int32_t time)
	{
		float value = -1.0f;
		std::int32_t hint = 0;
		SAnimationAccessor(view, &cache).getValue(time, &value, hint, true);
		return value;
	}

	LoadedAnimations loaded;
	SChannelView view;
	SKeyFrameCache cache;
};
} // namespace

TEST_F(ChannelView, ABlockArrivingWhereAnotherLayIsResolvedAnew)
{
	std::string memory = block({1, 2, 3});
	const std::string next = swappedArrays(block({10, 20, 30}));
	ASSERT_EQ(next.size(), memory.size());
	const auto size = static_cast<std::uint32_t>(memory.size());
	ASSERT_TRUE(view.refresh(loaded.animation(), memory.data(), size, 1));
	EXPECT_EQ(view.Track, &animation_track::CFloatEx::s_Instance) << "looked up once, when bound";
	EXPECT_FLOAT_EQ(at(150), 2.5f);
	// The first block was evicted and the next one read into the same bytes: its serial tells.
	std::memcpy(memory.data(), next.data(), size);
	ASSERT_TRUE(view.refresh(loaded.animation(), memory.data(), size, 2));
	EXPECT_FLOAT_EQ(at(150), 25.0f);
	view.release();
	EXPECT_EQ(view.Data, nullptr);
	EXPECT_EQ(view.Values.Data, nullptr) << "nothing left pointing into the block";
	EXPECT_FLOAT_EQ(at(150), -1.0f) << "a released view evaluates nothing";
}

TEST_F(ChannelView, ADamagedBlockIsRefusedThroughTheViewAsWithout)
{
	// Three key times, but two values: the channel cannot be read whole.
	const std::string shortValues =
		animationtest::block(AnimationDataBlock::s32({0, 100, 200}), 3, AnimationDataBlock::f32({1, 2}), 2);
	const auto size = static_cast<std::uint32_t>(shortValues.size());
	EXPECT_FALSE(view.refresh(loaded.animation(), shortValues.data(), size, 1));
	EXPECT_FLOAT_EQ(at(150), -1.0f);
	float direct = -1.0f;
	std::int32_t hint = 0;
	loaded.accessor(shortValues).getValue(150, &direct, hint, true);
	EXPECT_FLOAT_EQ(direct, -1.0f);
	// A sound block after it is taken.
	const std::string sound = block({1, 2, 3});
	EXPECT_TRUE(view.refresh(loaded.animation(), sound.data(), static_cast<std::uint32_t>(sound.size()), 2));
	EXPECT_FLOAT_EQ(at(200), 3.0f);
}
