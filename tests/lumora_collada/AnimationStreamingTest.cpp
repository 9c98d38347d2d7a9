/*
 * Plays clips whose key data is read from the container segment by segment, and checks which
 * segments are read, shared, cached and freed. Each test writes a container, opens it in a Scene
 * and drives the animator with clock times, then looks at the device's streaming manager, its read
 * counters or the bone positions. The cache budget is state of the manager, which the fixture sets
 * and some tests replace before playing. Damaged containers take the same route and must leave the
 * bones where they were.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fixtures/LogCapture.h"
#include "lumora/collada/CAnimationBlock.h"
#include "lumora/collada/CAnimationSegmentData.h"
#include "lumora/collada/CAnimationStreamingManager.h"
#include "lumora/core/CKeptBlocks.h"
#include "lumora/collada/CResFileManager.h"
#include "lumora_collada/AnimatorTestSupport.h"
#include "memory/TrackedAllocator.h"

namespace streamingtest
{
using animatortest::Scene;
using animatortest::Skeleton;
using lumora::collada::CAnimationStreamingManager;

struct AnimationStreaming : ::testing::Test
{
	AnimationStreaming() : device(new animatortest::StreamingDevice(dir))
	{
		// 384 KiB; tests that need another budget set it again in their own body.
		manager().setMaximumCacheSize(0x60000);
	}
	~AnimationStreaming() override { device->drop(); }
	void write(const Skeleton& skeleton, const char* name = "walk.bdae") { ASSERT_TRUE(dir.write(name, skeleton.build(name))); }
	CAnimationStreamingManager& manager() { return *device->getAnimationStreamingManager(); }
	// Returns the live counters by reference, so assigning {} to the result resets them.
	animatortest::SReadCounts& counts() { return device->Files->Counts; }
	// Follows the current block without a null check, so call it only after the animator has been
	// animated.
	static int segmentStart(const Scene& scene) { return scene.Animator->getCurrentBlock()->getSegment()->Start; }

	TempDir dir;
	animatortest::StreamingDevice* device;
};

TEST_F(AnimationStreaming, TheNextSegmentIsReadWhenTheCurrentOneStartsBeingUsed)
{
	write(Skeleton());
	Scene scene(*device, "walk.bdae");
	ASSERT_EQ(CAnimationStreamingManager::Instance, &manager());
	// Reset after the scene is made, so that reads done while loading the container are not
	// counted.
	counts() = {};
	scene.Animator->animateNode(scene.Root, 0);
	EXPECT_EQ(counts().Reads, 2) << "the segment at 0 and the one after it";
	EXPECT_EQ(manager().getBlockCount(), 2u);
	const int readsBefore = counts().Reads;
	// Time 600 falls in the segment starting at 500, where the bones stand at 6.0.
	scene.Animator->animateNode(scene.Root, 600);
	EXPECT_EQ(segmentStart(scene), 500);
	EXPECT_EQ(counts().Reads, readsBefore) << "crossing the boundary reads nothing";
	EXPECT_FLOAT_EQ(scene.boneX("hips"), 6.0f);
	// The clip lasts 1000 ms, so 1100 wraps round to 100, back in the first segment.
	scene.Animator->animateNode(scene.Root, 1100);
	EXPECT_EQ(segmentStart(scene), 0) << "the loop comes back to the clip start";
	EXPECT_EQ(counts().Reads, readsBefore) << "which the last segment had prefetched";
}

TEST_F(AnimationStreaming, BlocksMadeAsAClipPlaysOnTakeKeptObjects)
{
	using lumora::collada::CAnimationBlock;
	using lumora::collada::CAnimationSegmentData;
	write(Skeleton());
	ASSERT_GE(CAnimationBlock::keptBlocks().getKeptCount(), 1) << "the manager's making reserved them";
	// Heap counts are taken before the scene exists, so a block or data holder that the kept
	// objects could not supply would raise them.
	const int blocksFromHeap = CAnimationBlock::keptBlocks().getHeapBlocks();
	const int holdersFromHeap = CAnimationSegmentData::keptBlocks().getHeapBlocks();
	{
		Scene scene(*device, "walk.bdae");
		// Twelve steps of 250 ms go three times round the 1000 ms clip, so segment changes and
		// loops are both covered.
		for (int time = 0; time < 3000; time += 250)
			scene.Animator->animateNode(scene.Root, time);
	}
	EXPECT_EQ(CAnimationBlock::keptBlocks().getHeapBlocks(), blocksFromHeap);
	EXPECT_EQ(CAnimationSegmentData::keptBlocks().getHeapBlocks(), holdersFromHeap);
}

TEST_F(AnimationStreaming, ClipsAndSegmentEndsFindTheirBlocks)
{
	Skeleton oneSegment;
	oneSegment.Segments = {{0, 2000}};
	write(oneSegment, "one.bdae");
	{
		Scene scene(*device, "one.bdae");
		scene.Animator->animateNode(scene.Root, 0);
		EXPECT_EQ(scene.Animator->getCurrentBlock()->getNext(), scene.Animator->getCurrentBlock()) << "its own next";
		EXPECT_EQ(manager().getBlockCount(), 1u) << "no second block";
	}
	Skeleton run;
	run.Segments = {{0, 1000}, {1000, 1500}, {1500, 2000}};
	write(run, "run.bdae");
	Scene scene(*device, "run.bdae");
	// This clip starts at 1000: clock 600 means time 1600, which lies in the segment from 1500 to
	// 2000.
	scene.Animator->setAnimationClip("run");
	scene.Animator->animateNode(scene.Root, 0);
	scene.Animator->animateNode(scene.Root, 600);
	ASSERT_EQ(segmentStart(scene), 1500);
	EXPECT_EQ(scene.Animator->getCurrentBlock()->getNext()->getSegment()->Start, 1000)
		<< "past the last segment of a looping clip comes the segment of the clip start";
	// Time 1000 is both the end of the first segment and the start of the second. The animator's
	// chain and the container's lookup settle that tie differently, and the checks below hold both
	// results.
	scene.Animator->setAnimationClip("walk");
	scene.Animator->animateNode(scene.Root, 1000);
	scene.Animator->animateNode(scene.Root, 1999);
	scene.Animator->animateNode(scene.Root, 2000);
	EXPECT_EQ(segmentStart(scene), 0) << "the chain walk serves the time 1000 from the segment ending there";
	EXPECT_EQ(scene.Database.getAnimationSegment(1000)->Start, 1000) << "the container's lookup from the next";
}

TEST_F(AnimationStreaming, TwoAnimatorsOnOneClipShareOneBlockAndItsData)
{
	write(Skeleton());
	Scene first(*device, "walk.bdae");
	Scene second(*device, "walk.bdae");
	first.Animator->animateNode(first.Root, 0);
	// Cleared once the first animator has its segment, so any file opened from here on would be
	// the second animator's doing.
	counts() = {};
	second.Animator->animateNode(second.Root, 0);
	EXPECT_EQ(first.Animator->getCurrentBlock(), second.Animator->getCurrentBlock());
	EXPECT_EQ(counts().Opens, 0);
	EXPECT_FLOAT_EQ(second.boneX("head"), 0.0f);
}

TEST_F(AnimationStreaming, TheCacheKeepsToItsBudget)
{
	Skeleton big;
	big.Padding = 0x1C000; // each block a little over 112 KiB: three in use fit, four do not
	big.Segments = {{0, 250}, {250, 500}, {500, 750}, {750, 1000}, {1000, 2000}};
	write(big);
	Scene scene(*device, "walk.bdae");
	LogCapture log(lumora::ELL_WARNING);
	unsigned clock = 0;
	scene.Animator->animateNode(scene.Root, clock);
	for (int frame = 0; frame < 40; ++frame)
	{
		// The budget is checked after each 50 ms step, since an overrun at a segment change could
		// be gone again by the last frame.
		scene.Animator->animateNode(scene.Root, clock += 50);
		EXPECT_LE(manager().getCacheUsage(), 0x60000) << "frame " << frame;
	}
	// Has to come before the budget is lowered, because the same log then receives the expected
	// warning.
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 0u) << log.text();
	EXPECT_GT(manager().getCacheEntryCount(), 0u);

	// 128 KiB holds one padded block, but the two in use need more than 224 KiB. The check can
	// drop only the unused entries, so it ends above the budget and warns.
	manager().setMaximumCacheSize(0x20000);
	const std::size_t entries = manager().getCacheEntryCount();
	manager().checkMemoryUsage();
	EXPECT_TRUE(log.contains("AnimationStreamingManager : Memory usage exceed maximum cache size")) << log.text();
	EXPECT_EQ(manager().getCacheEntryCount(), 2u) << "the two entries in use stay, the others go";
	EXPECT_LE(entries, 4u);

	// Empties the cache while the scene is still playing; the next frame must still find its data.
	manager().release(scene.Database);
	EXPECT_EQ(manager().getCacheEntryCount(), 0u);
	EXPECT_EQ(manager().getCacheUsage(), 0);
	scene.Animator->animateNode(scene.Root, clock += 20);
	EXPECT_NE(scene.Animator->getCurrentBlock()->getData(), nullptr) << "a playing animator keeps its segment";
}

TEST_F(AnimationStreaming, ABudgetOfZeroCachesNothing)
{
	manager().setMaximumCacheSize(0);
	write(Skeleton());
	Scene scene(*device, "walk.bdae");
	for (unsigned clock : {0u, 300u, 700u, 1200u})
		scene.Animator->animateNode(scene.Root, clock);
	EXPECT_EQ(manager().getCacheEntryCount(), 0u);
	EXPECT_EQ(manager().getCacheUsage(), 0);
}

TEST_F(AnimationStreaming, BoundChannelsFollowTheirSegmentsAsTheyArriveGoAndComeBack)
{
	// Without a cache a segment no block uses is freed at once and read again when it comes back
	// (possibly into the bytes another one had): a channel resolved for a segment must never read
	// it after that, and must play each segment that arrives with that segment's own arrays.
	manager().setMaximumCacheSize(0);
	write(Skeleton());
	Scene scene(*device, "walk.bdae");
	// These times change segment four times: 250 to 600, 900 to 1100, 1400 to 1750 and 1750 to
	// 2100.
	for (unsigned clock : {0u, 250u, 600u, 900u, 1100u, 1400u, 1750u, 2100u})
	{
		scene.Animator->animateNode(scene.Root, clock);
		// The clip loops every 1000 ms, so clock 1750 expects the position of time 750.
		const float expected = Skeleton::x(static_cast<int>(clock % 1000));
		for (const char* bone : Skeleton::kBones)
			EXPECT_NEAR(scene.boneX(bone), expected, 1e-4f) << bone << " at " << clock;
	}
	EXPECT_EQ(manager().getCacheEntryCount(), 0u);
}

TEST_F(AnimationStreaming, EverythingIsFreedWhenTheLastAnimatorAndTheContainerGo)
{
	write(Skeleton());
	// Makes the container unload with its last user, which in turn releases its cache entries.
	device->manager().setAutoUnload(true);
	auto play = [&] {
		Scene scene(*device, "walk.bdae");
		for (unsigned clock : {0u, 300u, 700u, 1200u})
			scene.Animator->animateNode(scene.Root, clock);
		// Checked while the scene is alive, to prove that there are entries for the unloading to
		// release.
		EXPECT_GT(manager().getCacheEntryCount(), 0u);
	};
	play(); // the registries' storage stays once grown
	// Both snapshots are taken with no scene alive, so equal counts mean that the second round
	// left nothing behind.
	SMemStats before, after;
	MemGetStats(&before);
	play();
	EXPECT_EQ(manager().getBlockCount(), 0u);
	EXPECT_EQ(manager().getCacheEntryCount(), 0u) << "unloading the container released its entries";
	MemGetStats(&after);
	EXPECT_EQ(after.liveBlocks, before.liveBlocks);
}

TEST_F(AnimationStreaming, ABadSegmentIsNotUsedAndNamesItsContainer)
{
	struct Case
	{
		const char* name;
		// New values for the on-demand record; a negative one keeps what is stored. The 64-bit
		// type leaves room for -1 beside the 32-bit values.
		std::int64_t offset, size;
		bool sourceFile;
		int breakBlock; // 0 none, 1 count, 2 array offset
	};
	const Case cases[] = {
		{"an offset outside the file", 1 << 30, -1, true, 0},
		{"a size beyond the end of the file", -1, 1 << 28, true, 0},
		{"a block count beyond its size", -1, -1, true, 1},
		{"an array offset outside the block", -1, -1, true, 2},
		{"no stored file name", -1, -1, false, 0},
	};
	int n = 0;
	for (const Case& c : cases)
	{
		const std::string name = "bad" + std::to_string(++n) + ".bdae";
		Skeleton skeleton;
		skeleton.SourceFile = c.sourceFile;
		// A single segment means one record to break and one warning to expect.
		skeleton.Segments = {{0, 2000}};
		ContainerWriter unused;
		std::string bytes = skeleton.build(name);
		// Find the on-demand record through the block's bytes in the file, then break what the case says.
		const std::string block = skeleton.block(0, 2000);
		// Works because the skeleton gives the same bytes here as it wrote into the container.
		const std::size_t at = bytes.find(block);
		ASSERT_NE(at, std::string::npos);
		if (c.breakBlock == 1)
		{
			const std::uint32_t count = 1000;
			std::memcpy(&bytes[at], &count, 4);
		}
		if (c.breakBlock == 2)
		{
			const std::int32_t far = 1 << 20;
			// Skips the array count and the first array's own count, 4 bytes each, to reach that
			// array's position.
			std::memcpy(&bytes[at + 8], &far, 4);
		}
		if (c.offset >= 0 || c.size >= 0)
		{
			const std::uint32_t offset = static_cast<std::uint32_t>(at), size = static_cast<std::uint32_t>(block.size());
			// The record keeps offset and size as neighbouring 32-bit numbers. For a block of 96
			// bytes at 640, the search is for 640 directly followed by 96.
			std::string record(8, '\0');
			std::memcpy(&record[0], &offset, 4);
			std::memcpy(&record[4], &size, 4);
			const std::size_t slot = bytes.find(record);
			ASSERT_NE(slot, std::string::npos) << c.name;
			const std::uint32_t newOffset = c.offset >= 0 ? static_cast<std::uint32_t>(c.offset) : offset;
			const std::uint32_t newSize = c.size >= 0 ? static_cast<std::uint32_t>(c.size) : size;
			std::memcpy(&bytes[slot], &newOffset, 4);
			std::memcpy(&bytes[slot + 4], &newSize, 4);
		}
		ASSERT_TRUE(dir.write(name, bytes));
		Scene scene(*device, name.c_str());
		// The animator is still created in these cases; the bad segment matters only once it is
		// played.
		ASSERT_NE(scene.Animator, nullptr) << c.name;
		scene.bone("hips")->setPosition({7, 7, 7});
		LogCapture log(lumora::ELL_WARNING);
		// Three frames against one expected warning: a bad segment is reported once, not on each
		// frame.
		for (unsigned clock : {0u, 300u, 600u})
			scene.Animator->animateNode(scene.Root, clock);
		EXPECT_EQ(scene.bone("hips")->getPosition(), lumora::core::vector3d<float>(7, 7, 7)) << c.name;
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << c.name << "\n" << log.text();
		EXPECT_TRUE(log.contains(name)) << c.name << "\n" << log.text();
	}
}

} // namespace streamingtest
