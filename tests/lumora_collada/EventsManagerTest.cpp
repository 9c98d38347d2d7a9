/*
 * Plays event tracks through CEventsManager and checks which events fire, in what order and how
 * late. The track helper writes a container, loads it into a CColladaDatabase, builds a manager on
 * its event record and points the callback at record, which appends to the fixture's fired list.
 * The tests then move time and read that list. Formats 1 and 3 count frames of 33.333332 ms, so
 * keys 0, 15 and 30 fall at about 0, 500 and 1000 ms; format 4 counts milliseconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixtures/LogCapture.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CEventsManager.h"
#include "lumora_collada/ColladaTestDevice.h"

using namespace lumora;
using namespace lumora::collada;

namespace
{
struct Fired
{
	float delay;
	std::string name;
};

// The user pointer must be the vector given to setEventsCallback. The name is copied into a
// std::string, so an entry does not depend on the event once the callback returns.
void record(const STriggeredEvent& event, void* user)
{
	static_cast<std::vector<Fired>*>(user)->push_back(Fired{event.Delay, event.Name});
}

struct EventsManagerTest : ::testing::Test
{
	EventsManagerTest() : device(new ColladaDevice(dir)) {}
	~EventsManagerTest() override
	{
		// The manager was built on a record of the database, so it goes before the database; the
		// device goes last.
		if (events != nullptr)
			events->drop();
		database.reset();
		device->drop();
	}

	//! A manager over a track of the keys, each key holding the names given for it.
	CEventsManager& track(std::int32_t format, std::vector<std::uint32_t> keys, std::vector<std::vector<std::string>> names)
	{
		// The counter gives every track its own file name, so building tracks in a loop does not
		// reopen an earlier container.
		const std::string name = "e" + std::to_string(++Count) + ".bdae";
		// EXPECT and not ASSERT: gtest's ASSERT macros need a function returning void.
		EXPECT_TRUE(dir.write(name, writeContainer([&](ContainerWriter&, ColladaWriter& c) {
			c.setEventTrack({format, keys, names});
		})));
		database.reset(new CColladaDatabase(name.c_str(), &CColladaDatabase::DefaultFactory));
		// The reference returned by the previous call ends here, so a test must finish with one
		// track before it builds the next.
		if (events != nullptr)
			events->drop();
		events = new CEventsManager(res::File::record(database->getRoot()->EventTrack));
		events->setEventsCallback(&record, &fired);
		fired.clear();
		return *events;
	}
	CEventsManager& frames0_15_30() { return track(1, {0, 15, 30}, {{"zero"}, {"fifteen"}, {"thirty"}}); }

	TempDir dir;
	ColladaDevice* device;
	std::unique_ptr<CColladaDatabase> database;
	CEventsManager* events = nullptr;
	std::vector<Fired> fired;
	int Count = 0;
};
} // namespace

TEST_F(EventsManagerTest, AStepFiresOnlyTheKeysItPassesWithTheirDelay)
{
	// Key 15 lies at about 500 ms, so at 600 ms it is 100 ms late. Keys 0 and 30 lie outside the
	// step.
	frames0_15_30().onTimeChanged(400, 600, 0, 1000);
	ASSERT_EQ(fired.size(), 1u);
	EXPECT_EQ(fired[0].name, "fifteen");
	EXPECT_NEAR(fired[0].delay, 100.0f, 0.001f);
}

TEST_F(EventsManagerTest, AWrapFiresTheClipsEndFirstAtTheUnwrappedTime)
{
	// From 900 the step runs over the end at 1000 to an unwrapped 1100, so key 30 is 1100 - 1000 =
	// 100 ms late. Key 0 follows with 100 - 0.
	frames0_15_30().onTimeChanged(900, 100, 0, 1000);
	ASSERT_EQ(fired.size(), 2u);
	EXPECT_EQ(fired[0].name, "thirty");
	EXPECT_NEAR(fired[0].delay, 100.0f, 0.001f) << "fired at 1100 ms";
	EXPECT_EQ(fired[1].name, "zero");
	EXPECT_NEAR(fired[1].delay, 100.0f, 0.001f);
}

TEST_F(EventsManagerTest, AKeyAtTheBoundaryOfTwoStepsFiresOnceAndEqualTimesFireNothing)
{
	CEventsManager& events = frames0_15_30();
	events.onTimeChanged(400, 500, 0, 1000);
	events.onTimeChanged(500, 600, 0, 1000);
	events.onTimeChanged(600, 600, 0, 1000);
	ASSERT_EQ(fired.size(), 1u);
	EXPECT_EQ(fired[0].name, "fifteen");
}

TEST_F(EventsManagerTest, EveryNameOfAKeyFiresInOrderAndTheEventTimeIsTheLastKeys)
{
	// "step" stands in keys 0 and 15. A step from 100 ms leaves out key 0, so just the later one
	// fires.
	CEventsManager& events = track(1, {0, 15, 30}, {{"step"}, {"a", "b", "step"}, {}});
	events.triggerEvents(100, 600);
	ASSERT_EQ(fired.size(), 3u);
	EXPECT_EQ(fired[0].name, "a");
	EXPECT_EQ(fired[1].name, "b");
	EXPECT_EQ(fired[2].name, "step");
	EXPECT_EQ(events.getEventTime("b"), 499) << "15 x 33.333332 truncated";
	EXPECT_EQ(events.getEventTime("step"), 499);
	// Names compare with case, and -1 means that no key holds the name.
	EXPECT_EQ(events.getEventTime("Step"), -1);
}

TEST_F(EventsManagerTest, KeyIndexesByFormat)
{
	struct Case
	{
		std::int32_t format;
		int time;
		int index;
	};
	// The index is that of the last key reached: -1 before the first key, and the last key for a
	// time past the end. A frame key 15 is reached at 500 ms but not at 499.
	const Case cases[] = {{1, -1, -1}, {1, 0, 0}, {1, 499, 0}, {1, 500, 1}, {1, 5000, 2},
						  {3, 499, 0}, {3, 1000, 2}, {4, 14, 0}, {4, 15, 1}, {4, 31, 2}};
	for (const Case& c : cases)
	{
		CEventsManager& events = track(c.format, {0, 15, 30}, {{"x"}, {"y"}, {"z"}});
		EXPECT_EQ(events.getKeyIndex(c.time), c.index) << "format " << c.format << " time " << c.time;
	}
	// 2 is no event key format.
	CEventsManager& unknown = track(2, {0, 15, 30}, {{"x"}, {"y"}, {"z"}});
	EXPECT_EQ(unknown.getKeyIndex(500), 0);
	EXPECT_EQ(unknown.getEventTime("x"), 0);
	CEventsManager& empty = track(1, {}, {});
	EXPECT_EQ(empty.getEventTime("x"), -1);
	empty.onTimeChanged(0, 100, 0, 1000);
	EXPECT_TRUE(fired.empty());
}

TEST_F(EventsManagerTest, TheDefaultCallbackSaysNobodyHandlesEvents)
{
	LogCapture log;
	CEventsManager& events = frames0_15_30();
	events.setEventsCallback(&CEventsManager::FxEchoNotHandledEvents, nullptr);
	events.onTimeChanged(400, 600, 0, 1000);
	ASSERT_EQ(log.lines().size(), 2u) << log.text();
	EXPECT_EQ(log.lines()[0].text, "Warning - Event not handled : See collada::CSceneNodeAnimator::setEventsCallback");
	EXPECT_EQ(log.lines()[1].text, "fifteen");
}
