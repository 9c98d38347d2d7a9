/*
 * Runs a world trace into a temporary CSV file and compares the whole text, so a missing, extra or
 * misplaced row fails. Events are heard from the first update on, and those sent between two
 * updates carry the later one's tick. HUD values are written in full at the first update and
 * afterwards only when they change. The trace is closed before its file is read.
 */
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "Game/Dev/HudTrace.h"
#include "Game/Dev/WorldTrace.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Vehicles/Car.h"
#include "fixtures/TempDir.h"
#include "memory/TrackedAllocator.h"

namespace hudtracetest
{
// Answers every button with a tilt of its own, sent from inside the dispatch.
class NestingListener : public IEventListener
{
public:
	// The tilt goes out while the button is still being dispatched. The button's row must still
	// come first, so events are recorded as they are sent, not once their listeners are done. The
	// -0.0f is expected as 0.000000, without its sign.
	bool handleEvent(const GameEvent&, EventDispatcher& dispatcher) override
	{
		dispatcher.sendEvent(TiltEvent(0.25f, -0.0f, 1.0f));
		return true;
	}
};
} // namespace hudtracetest

TEST(HudTrace, EveryEventSentIsOneRowWithItsPayloadInOrder)
{
	using namespace hudtracetest;
	TempDir dir;
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("events.csv"), error)) << error;
	trace.update(1); // the trace starts hearing events at its first update
	EventDispatcher& dispatcher = *EventDispatcher::getInstance();
	NestingListener nesting;
	dispatcher.addListener(EVENT_BUTTON, &nesting);
	Car car;
	car.setName("Car_01");
	dispatcher.sendEvent(ButtonEvent(BUTTON_HELD, 6));
	dispatcher.sendEvent(StickEvent(-1.5707964f, 0.6f));
	dispatcher.sendEvent(AxisYReleaseEvent(true, 0.25f));
	dispatcher.sendEvent(KeyGameEvent(90, 122, true, false, true));
	dispatcher.sendEvent(PointerGameEvent(false, 10, -20));
	dispatcher.sendEvent(WheelGameEvent(-1));
	dispatcher.sendEvent(GameEvent(EVENT_RESERVED_4));
	dispatcher.sendEvent(VehicleDestroyedEvent(&car));
	dispatcher.sendEvent(VehicleBodyReleasedEvent(nullptr));
	trace.update(2);
	// The listener is a local object, so it leaves the dispatcher before the test ends.
	dispatcher.removeListener(EVENT_BUTTON, &nesting);
	dispatcher.flushPending();
	trace.close();
	dispatcher.sendEvent(ButtonEvent(BUTTON_PRESSED, 0)); // nobody hears it now
	EXPECT_EQ(dispatcher.getSendObserverUser(), nullptr);
	EXPECT_EQ(dir.read("events.csv"), "tick,subject,field,value\n"
									  "2,event,13,1 6\n"
									  "2,event,6,0.250000 0.000000 1.000000\n"
									  "2,event,7,-1.570796 0.600000\n"
									  "2,event,12,1 0.250000\n"
									  "2,event,0,90 122 1 0 1 0\n"
									  "2,event,2,1 0 10 -20\n"
									  "2,event,3,-1\n"
									  "2,event,4,\n"
									  "2,event,21,Car_01\n"
									  "2,event,22,-\n");
}

TEST(HudTrace, AnUnnamedCarMetFirstInAnEventKeepsNoNumberForItsAddress)
{
	TempDir dir;
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("events.csv"), error)) << error;
	trace.update(1);
	// Unnamed cars one after the other in the same storage, as the heap may place them: a pooled
	// car deleted at the unload (its destructor tells of it), then the cars made later.
	alignas(Car) unsigned char storage[sizeof(Car)];
	// Builds a car and destroys it at once, at the same address each time. The rows still count
	// from #1 to #4, so a number belongs to one car and not to its address.
	const auto destroyOne = [&storage] { (new (storage) Car())->~Car(); };
	destroyOne();
	trace.update(2);
	// Measured after one car has already passed through, so that whatever the first one sets up is
	// not counted against the three that follow.
	SMemStats before{};
	MemGetStats(&before);
	for (int i = 0; i < 3; ++i)
		destroyOne();
	trace.update(3);
	SMemStats after{};
	MemGetStats(&after);
	EXPECT_EQ(after.liveBlocks, before.liveBlocks) << "nothing kept for the cars that are gone";
	trace.close();
	EXPECT_EQ(dir.read("events.csv"), "tick,subject,field,value\n"
									  "2,event,21,#1\n"
									  "3,event,21,#2\n"
									  "3,event,21,#3\n"
									  "3,event,21,#4\n");
}

TEST(HudTrace, TheHudRowsFollowTheLayoutItsShowingAndTheControlMode)
{
	TempDir dir;
	CHudManager* hud = CHudManager::create();
	hud->init();
	{
		// The inner scope ends the trace before the HUD is destroyed and the file is read.
		WorldTrace trace;
		std::string error;
		ASSERT_TRUE(trace.open(dir.file("hud.csv"), error)) << error;
		trace.update(1);
		hud->refreshLayout();
		trace.update(2);
		hud->setControlMode(2);
		hud->useCarLayout();
		trace.update(3);
		hud->showWidget124();
		trace.update(4);
	}
	CHudManager::destroy();
	// Tick 2 has a single row because only the showing changed, from 0 to 1. Tick 3 has the layout
	// and the control mode, and tick 4 only the restart value.
	EXPECT_EQ(dir.read("hud.csv"), "tick,subject,field,value\n"
								   "1,hud,layout,foot\n"
								   "1,hud,shown,0\n"
								   "1,hud,control,0x800000\n"
								   "1,hud,restart,0\n"
								   "1,hud,enter,0\n"
								   "2,hud,shown,1\n"
								   "3,hud,layout,car\n"
								   "3,hud,control,0x2\n"
								   "4,hud,restart,1\n");
}
