/*
 * Drives a timeline controller with made-up clock values and checks the animation time it reports,
 * its choice of clips and its callbacks. Clips come from a small container built in memory and
 * loaded in place, so the library has to outlive a controller that uses it. The first update after
 * a clip, range or jump only anchors the clock; later ones move the time by the clock difference
 * times the speed. Separate tests check the bit table of compatible channel types and a name hash.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixtures/ContainerWriterClips.h"
#include "lumora/collada/CTimelineController.h"
#include "lumora/collada/IColladaSceneNodeAnimatorChannelType.h"
#include "lumora/collada/SColladaScene.h"
#include "lumora/core/ParameterKey.h"
#include "lumora_collada/ContainerTestSupport.h"
#include "resFile.h"

namespace timelinetest
{
using lumora::collada::CTimelineController;
using lumora::collada::SAnimationClip;
using lumora::collada::SCollada;

//! A bare root with a clip library, loaded in place.
struct ClipLibrary
{
	// The root is reserved first because writeClips needs its position to attach the clips. A
	// failed load is reported with EXPECT, as the fatal ASSERT macros cannot be used in a
	// constructor.
	explicit ClipLibrary(const std::vector<SClipLayout>& clips) : File(new lumora::res::File("clips.bdae"))
	{
		ContainerWriter container;
		const std::uint32_t root = container.reserve(180);
		container.setRoot(ContainerWriter::STarget::data(root));
		writeClips(container, root, clips);
		EXPECT_EQ(containertest::loadInPlace(*File, container.build()), 0);
	}
	// The pointer leads into the loaded file's own memory and is valid only as long as this object
	// lives.
	const lumora::res::vector<SAnimationClip>* clips() const { return &static_cast<SCollada*>(File->getRoot())->Clips; }
	std::unique_ptr<lumora::res::File> File;
};

struct Calls
{
	int count = 0;
	// Static, so that it fits a plain function pointer; the counter comes back through the user
	// pointer given to setCallback and must outlive the controller.
	static void count1(lumora::scene::ITimelineController*, void* user) { ++static_cast<Calls*>(user)->count; }
};

TEST(TimelineController, AdvancesWrapsStopsAndCallsBackAsTheClockSays)
{
	const ClipLibrary library({{"idle", 0, 500}, {"Walk", 1000, 3000}});
	struct Case
	{
		const char* name;
		bool loop;
		float speed;
		// Clocks and times pair up by index: times[i] is the time expected after the update with
		// clocks[i]. The callbacks are the total for the whole case.
		std::vector<int> clocks;
		std::vector<int> times;
		int callbacks;
	};
	// All cases play the clip from 1000 to 3000. In the first, 2500 ms pass after the anchor,
	// which gives 3500, 500 past the end, so the time wraps to 1500. Going backwards 500 ms from
	// the start wraps to 2500.
	const Case cases[] = {
		{"looping: the first update anchors, then 1 + fmod(0.5, 2)", true, 1.0f, {5000, 7500}, {1000, 1500}, 1},
		{"not looping: the end, and one callback ever after", false, 1.0f, {5000, 7500, 9000, 12000}, {1000, 3000, 3000, 3000}, 1},
		{"backwards at speed -1: 1 + 2 + fmod(-0.5, 2)", true, -1.0f, {0, 500}, {1000, 2500}, 1},
		{"a clock that goes back plays backwards", true, 1.0f, {5000, 5800, 5300}, {1000, 1800, 1300}, 0},
		{"a paused clock pauses the time", true, 1.0f, {100, 400, 400}, {1000, 1300, 1300}, 0},
	};
	for (const Case& c : cases)
	{
		// A new controller for each case, so no anchor, speed or callback count carries over.
		auto* timeline = new CTimelineController();
		Calls calls;
		timeline->setCallback(&Calls::count1, &calls);
		timeline->setClipLibrary(library.clips());
		timeline->setLoop(c.loop);
		timeline->setSpeed(c.speed);
		ASSERT_EQ(timeline->setClip("walk"), 1) << "names compare without case";
		for (std::size_t i = 0; i < c.clocks.size(); ++i)
		{
			timeline->update(c.clocks[i]);
			EXPECT_EQ(timeline->getCurrentTime(), c.times[i]) << c.name << ", update " << i;
		}
		EXPECT_EQ(calls.count, c.callbacks) << c.name;
		timeline->drop();
	}
}

TEST(TimelineController, ClipSelectionAndJumpsOnlyAnchorTheNextUpdate)
{
	const ClipLibrary library({{"idle", 0, 500}, {"walk", 1000, 3000}});
	CTimelineController timeline;
	timeline.setClipLibrary(library.clips());
	timeline.setClip(1);
	EXPECT_EQ(timeline.getCurrentClipStart(), 1000);
	EXPECT_EQ(timeline.getCurrentClipLength(), 2000);
	EXPECT_EQ(timeline.setClip("run"), -1);
	EXPECT_EQ(timeline.getCurrentClipIndex(), 1) << "an unknown name changes nothing";
	timeline.update(100000);
	timeline.update(100200);
	EXPECT_EQ(timeline.getCurrentTime(), 1200);
	timeline.jumpTo(2000);
	// Had the gap since the last update counted, 2000 + 399800 would have wrapped to 1800.
	timeline.update(500000);
	EXPECT_EQ(timeline.getCurrentTime(), 2000) << "the clock is only anchored after a jump";
	timeline.update(500100);
	EXPECT_EQ(timeline.getCurrentTime(), 2100);
	EXPECT_EQ(timeline.getClipIndex("IDLE"), 0);
	EXPECT_EQ(timeline.getClipCount(), 2);
}

TEST(TimelineController, ARangeWithoutClipsAndAZeroLengthLoop)
{
	CTimelineController timeline;
	Calls calls;
	timeline.setCallback(&Calls::count1, &calls);
	// Start and end are equal, so the usual wrap would take fmod by 0, which is not a number; such
	// a loop needs its own answer.
	timeline.setRange(400, 400, true);
	EXPECT_EQ(timeline.getCurrentTime(), 400);
	// This update only anchors, which is why four updates give three callbacks.
	timeline.update(0);
	for (int clock : {16, 32, 48})
	{
		timeline.update(clock);
		EXPECT_EQ(timeline.getCurrentTime(), 400) << "a zero-length loop returns to its start";
	}
	EXPECT_EQ(calls.count, 3) << "and calls back on every advance past it";
	EXPECT_EQ(timeline.getClipIndex("any"), -1);
	EXPECT_EQ(timeline.getClipCount(), 0);
}

TEST(TimelineController, StepsStayExactAfterHoursOfPlay)
{
	CTimelineController timeline;
	// The range is far longer than the 1600 ms played, so no wrap can hide a rounding error.
	timeline.setRange(0, 1000000000, true);
	// This is 36000 seconds, where neighbouring floats are about 0.004 apart. A clock kept as
	// float seconds would round each 16 ms step, and the sum would drift from 1600.
	const int start = 10 * 3600 * 1000; // ten hours into the game
	timeline.update(start);
	for (int frame = 1; frame <= 100; ++frame)
		timeline.update(start + frame * 16);
	EXPECT_EQ(timeline.getCurrentTime(), 1600);
}

TEST(ChannelCompatibility, GroupsAreCompatibleAmongThemselvesOnly)
{
	using Types = lumora::collada::detail::IColladaSceneNodeAnimatorChannelType;
	EXPECT_TRUE(Types::isCompatible(5, 9));
	EXPECT_FALSE(Types::isCompatible(4, 5));
	EXPECT_TRUE(Types::isCompatible(63, 67));
	// Type 62 forms a group of its own and accepts no other type.
	for (int t = 0; t < Types::kTypeCount; ++t)
		EXPECT_EQ(Types::isCompatible(62, t), t == 62) << t;
	EXPECT_FALSE(Types::isCompatible(1, 68));
	const Types::Row* table = Types::CompatibilityTable;
	ASSERT_NE(table, nullptr);
	for (int i = 0; i < Types::kTypeCount; ++i)
	{
		// Type j is bit j % 32 of word j / 32 in a row, so type 67 is bit 3 of word 2. The checks
		// below also require the table to be symmetric and the bits after the last type, up to the
		// end of the third word, to be clear.
		EXPECT_TRUE(table[i][i / 32] >> (i % 32) & 1u) << "row " << i << " has its own bit";
		for (int j = 0; j < Types::kTypeCount; ++j)
			EXPECT_EQ(table[i][j / 32] >> (j % 32) & 1u, table[j][i / 32] >> (i % 32) & 1u) << i << ", " << j;
		for (int j = Types::kTypeCount; j < 96; ++j)
			EXPECT_EQ(table[i][j / 32] >> (j % 32) & 1u, 0u) << "row " << i << " past the types";
	}
}

TEST(ChannelCompatibility, ParticleNamesHashAsTheParticleTablesDo)
{
	EXPECT_EQ(lumora::core::getParameterKey(""), 0u);
	// A fixed result pins the hash, so a change to its steps or to the order of the characters
	// shows up here.
	EXPECT_EQ(lumora::core::getParameterKey("abc"), 0xFB515711u);
}

} // namespace timelinetest
