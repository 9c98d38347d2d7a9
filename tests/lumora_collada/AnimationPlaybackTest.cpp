/*
 * Builds small animation containers on disk, loads them through the database and plays them into
 * an empty scene node, then compares the node's position with the expected one. One test plays
 * readable keys at two times; the other sends damaged records and blocks down the same path and
 * expects an unmoved node and a single warning. A container must be written before the database
 * that loads it by name is constructed.
 */
#include <gtest/gtest.h>

#include "fixtures/AnimationWriter.h"
#include "fixtures/LogCapture.h"
#include "lumora/collada/CAnimationTrackEx.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora_collada/AnimationTestSupport.h"
#include "lumora_collada/ColladaTestDevice.h"

using namespace lumora;
using namespace lumora::collada;

namespace
{
//! A container with one resident segment over [0, 1000) ms and the given animations.
std::string containerWith(const std::vector<SAnimationLayout>& animations, const std::string& block)
{
	ContainerWriter container;
	ColladaWriter collada(container);
	const ColladaWriter::SWritten written = collada.finish();
	writeAnimations(container, written.Root, animations);
	writeResidentSegment(container, written.Root, 0, 1000, block);
	setSharedKeys(container, written.Root, false);
	return container.build();
}

//! Position keys (0, 0, 0) and (2, 4, 6) at 0 and 100 ms, stored 16-bit at scale 0.5.
SAnimationLayout position16()
{
	SAnimationLayout layout = animationtest::animationOf(1);
	layout.Target = "bone";
	layout.StorageCode = 1;
	layout.Scales = {0.5f, 0.5f, 0.5f};
	layout.Offsets = {0, 0, 0};
	return layout;
}

// Six stored values make two keys of three components. With scale 0.5 and offset 0, the stored 4,
// 8, 12 read as 2, 4, 6.
const std::string kPositionBlock =
	animationtest::block(AnimationDataBlock::s32({0, 100}), 2, AnimationDataBlock::s16({0, 0, 0, 4, 8, 12}), 6);

struct AnimationPlayback : ::testing::Test
{
	AnimationPlayback() : device(new ColladaDevice(dir)) {}
	~AnimationPlayback() override { device->drop(); }

	//! Plays animation 0 of the container at the time into the node, through the accessor.
	static void play(const CColladaDatabase& database, std::int32_t time, scene::ISceneNode& node)
	{
		const SAnimationSegment* segment = database.getAnimationSegment(time);
		// A fatal assertion returns only from this helper; the calling test goes on.
		ASSERT_NE(segment, nullptr);
		std::int32_t hint = 0;
		for (std::int32_t i = 0; database.getAnimation(i) != nullptr; ++i)
			SAnimationAccessor(database.getAnimation(i), segment->Data.get(), segment->Size)
				.applyValue(time, &node, nullptr, hint, true);
	}

	// Must stay ahead of the device: members are built in this order and the device is made from
	// the directory. The destructor body drops the device while the directory still exists.
	TempDir dir;
	ColladaDevice* device;
};
} // namespace

TEST_F(AnimationPlayback, ALoadedAnimationMovesItsNodeThroughTheAccessor)
{
	ASSERT_TRUE(dir.write("walk.bdae", containerWith({position16()}, kPositionBlock)));
	scene::CEmptySceneNode node;
	CColladaDatabase database("walk.bdae", &CColladaDatabase::DefaultFactory);
	// Halfway between the keys at 0 and 100 ms, so each component is half of (2, 4, 6).
	play(database, 50, node);
	EXPECT_EQ(node.getPosition(), core::vector3d<float>(1, 2, 3));
	play(database, 100, node);
	EXPECT_EQ(node.getPosition(), core::vector3d<float>(2, 4, 6));
}

TEST_F(AnimationPlayback, AChannelThatCannotBeReadWholeIsReportedAtLoadAndLeavesItsTarget)
{
	struct BadCase
	{
		const char* name;
		SAnimationLayout animation;
		std::string block;
	};
	SAnimationLayout manyChannels = position16();
	manyChannels.ChannelCount = 1 << 24;
	manyChannels.Channels[0].Type = 63; // the texture transform reads every channel
	SAnimationLayout noQuantisation = position16();
	// The storage code still says 16-bit, so the keys cannot be turned into floats without these.
	noQuantisation.Scales.clear();
	// A block opens with a 4-byte array count, followed by a 4-byte count and a 4-byte position
	// for each array. Array 1 therefore has its count at byte 12 and its position at byte 16.
	std::string outsideBlock = kPositionBlock;
	const std::int32_t far = 4096;
	std::memcpy(&outsideBlock[16], &far, 4); // the value array's position
	std::string longCount = kPositionBlock;
	const std::int32_t huge = 1 << 20;
	std::memcpy(&longCount[12], &huge, 4); // the value array's count
	const BadCase cases[] = {
		{"an array position outside the block", position16(), outsideBlock},
		{"an array count beyond the block", position16(), longCount},
		{"a value array shorter than its keys",
		 position16(), animationtest::block(AnimationDataBlock::s32({0, 100}), 2, AnimationDataBlock::s16({0, 0, 0, 4}), 4)},
		{"a key-time array count of zero", position16(),
		 animationtest::block(AnimationDataBlock::s32({}), 0, AnimationDataBlock::s16({0, 0, 0}), 3)},
		{"a truncated block", position16(), kPositionBlock.substr(0, 10)},
		{"a channel count above the records", manyChannels, kPositionBlock},
		{"no scales for quantised keys", noQuantisation, kPositionBlock},
	};
	int n = 0;
	for (const BadCase& c : cases)
	{
		const std::string name = "bad" + std::to_string(++n) + ".bdae";
		ASSERT_TRUE(dir.write(name, containerWith({c.animation}, c.block)));
		scene::CEmptySceneNode node;
		// A position that no key holds, so any write to the node shows up.
		node.setPosition(core::vector3d<float>(7, 7, 7));
		// Capturing starts before the database is built, because loading is what reports the bad
		// channel.
		LogCapture log(ELL_WARNING);
		CColladaDatabase database(name.c_str(), &CColladaDatabase::DefaultFactory);
		play(database, 50, node);
		// A second play shows that using the channel again adds no further warning.
		play(database, 60, node);
		EXPECT_EQ(node.getPosition(), core::vector3d<float>(7, 7, 7)) << c.name;
		EXPECT_EQ(log.count(ELL_WARNING), 1u) << c.name << "\n" << log.text();
		EXPECT_TRUE(log.contains(name)) << c.name << "\n" << log.text();
	}
}
