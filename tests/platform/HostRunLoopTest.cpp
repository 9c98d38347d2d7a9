/*
 * Drives the run loop with hand-picked times, then the whole host with a manual clock, so no test
 * waits in real time. Timers get a counter or a small struct through their void pointer, and the
 * checks read it back after FireDue or Step. The host tests share one instance, so they reset it
 * before use and again before their locals go out of scope.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ManualHostClock.h"
#include "host/Host.h"
#include "host/HostRunLoop.h"

using host::HostRunLoop;

namespace
{

struct Counter
{
	int fired = 0;
	static void Fire(void* self) { ++static_cast<Counter*>(self)->fired; }
};

// Rounded up from 16666666.67, so a host timer of 1.0 / 60.0 seconds has to round to the nearest
// nanosecond to match the steps expected below.
const uint64_t kFrame = 16666667; // 1/60 s in ns

} // namespace

TEST(HostRunLoop, FiresOneShotsOnceAndRepeatersEveryInterval)
{
	HostRunLoop loop;
	Counter once, frame;
	loop.AddTimer(0, kFrame, false, false, &Counter::Fire, &once);
	loop.AddTimer(0, kFrame, true, true, &Counter::Fire, &frame);
	EXPECT_EQ(loop.FireDue(kFrame - 1), 0);
	EXPECT_EQ(frame.fired, 0);
	// Both timers are due here but the result is 1, so it does not count every callback;
	// FrameCount agrees, ending at 2 after three firings.
	EXPECT_EQ(loop.FireDue(kFrame), 1);
	EXPECT_EQ(loop.FireDue(2 * kFrame), 1);
	EXPECT_EQ(once.fired, 1);
	EXPECT_EQ(frame.fired, 2);
	EXPECT_EQ(loop.TimerCount(), 1u);
	EXPECT_EQ(loop.FrameCount(), 2);
}

TEST(HostRunLoop, ALateRepeaterSkipsMissedFiringsInsteadOfBursting)
{
	HostRunLoop loop;
	Counter frame;
	loop.AddTimer(0, kFrame, true, true, &Counter::Fire, &frame);
	EXPECT_EQ(loop.FireDue(10 * kFrame), 1); // a stall of ten frames gives one tick
	// The next deadline lies after the stall, not at 2 * kFrame, the first firing missed.
	EXPECT_EQ(loop.NextDeadline(), 11 * kFrame);
}

TEST(HostRunLoop, RefusesTimersThatCouldNeverStop)
{
	HostRunLoop loop;
	Counter c;
	// A repeater with interval 0 would be due again at the very time it fired.
	EXPECT_EQ(loop.AddTimer(0, 0, true, false, &Counter::Fire, &c), HostRunLoop::kInvalidTimer);
	EXPECT_EQ(loop.AddTimer(0, kFrame, false, false, nullptr, nullptr), HostRunLoop::kInvalidTimer);
	EXPECT_EQ(loop.NextDeadline(), UINT64_MAX);
}

TEST(HostRunLoop, ATimerMayInvalidateItselfFromItsCallback)
{
	struct Self
	{
		HostRunLoop* loop;
		int id;
		int fired;
	};
	HostRunLoop loop;
	Self s{&loop, 0, 0};
	// The callback reads s.id, which is set only when AddTimer returns; that works because the
	// callback first runs inside FireDue.
	s.id = loop.AddTimer(0, kFrame, true, true,
						 [](void* p) {
							 auto* self = static_cast<Self*>(p);
							 ++self->fired;
							 self->loop->Invalidate(self->id);
						 },
						 &s);
	loop.FireDue(kFrame);
	loop.FireDue(2 * kFrame);
	EXPECT_EQ(s.fired, 1);
	EXPECT_FALSE(loop.HasTimer(s.id));
}

TEST(Host, AManualClockStepsOneFrameTimerFiringPerStep)
{
	host::Host& h = host::Host::Get();
	h.Reset();
	ManualHostClock clock;
	h.SetClock(clock.Clock());
	host::SHostOptions options;
	options.headless = true;
	options.maxFrames = 3;
	h.Configure(options);
	Counter frame;
	h.ScheduleTimer(1.0 / 60.0, true, true, &Counter::Fire, &frame);
	std::vector<uint64_t> times;
	while (h.Step())
		times.push_back(clock.now);
	EXPECT_EQ(frame.fired, 3);
	ASSERT_EQ(times.size(), 3u);
	EXPECT_EQ(times[1] - times[0], kFrame);
	EXPECT_EQ(times[2] - times[1], kFrame);
	// The repeating timer still points at the local counter, so it has to go while that counter
	// exists.
	h.Reset();
}

TEST(Host, StepEndsWhenNothingIsLeftToRun)
{
	host::Host& h = host::Host::Get();
	h.Reset();
	ManualHostClock clock;
	h.SetClock(clock.Clock());
	EXPECT_FALSE(h.Step());
	h.Reset();
}

TEST(Host, TheBeforeTickHookRunsOnceTheClockReachedEachTickAndBeforeItsTimers)
{
	host::Host& h = host::Host::Get();
	h.Reset();
	ManualHostClock clock;
	h.SetClock(clock.Clock());
	host::SHostOptions options;
	options.headless = true;
	options.maxFrames = 2;
	h.Configure(options);
	struct Journal
	{
		ManualHostClock* clock;
		Counter frame;
		std::vector<std::pair<uint64_t, int>> hooks; // clock time and frames fired when the hook ran
	} journal{&clock, {}, {}};
	h.ScheduleTimer(1.0 / 60.0, true, true, &Counter::Fire, &journal.frame);
	h.SetBeforeTick([](void* p) {
		auto* j = static_cast<Journal*>(p);
		j->hooks.emplace_back(j->clock->now, j->frame.fired);
	}, &journal);
	while (h.Step())
	{
	}
	ASSERT_EQ(journal.hooks.size(), 2u);
	EXPECT_EQ(journal.hooks[0].second, 0);
	EXPECT_EQ(journal.hooks[1].second, 1);
	EXPECT_EQ(journal.hooks[1].first - journal.hooks[0].first, kFrame);
	h.Reset();
	EXPECT_FALSE(h.Step()) << "a reset host has no timer";
}
