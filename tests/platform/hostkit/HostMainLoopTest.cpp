// Test label: threads
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "hostloop/HostMainLoop.h"

namespace
{

TEST(HostMainLoop, TimersFireAtTheirDeadlinesOnTheVirtualClock)
{
	host::HostMainLoop loop;
	loop.useVirtualClock(true);
	const double start = loop.now();
	std::vector<std::string> fired;
	// Times are noted relative to the start, since the clock need not begin at zero; to_string
	// writes six decimals, hence "0.500000" below.
	auto once = loop.scheduleTimer(0.5, false, [&](host::HostTimer*) { fired.push_back("once@" + std::to_string(loop.now() - start)); });
	int ticks = 0;
	auto repeating = loop.scheduleTimer(25.0, true, [&](host::HostTimer* self) {
		fired.push_back("tick@" + std::to_string(loop.now() - start));
		// The timer stops itself from within its own callback. Without that it would also fire at
		// 75 and 100 during the advance.
		if (++ticks == 2)
			self->invalidate();
	});
	ASSERT_TRUE(loop.advance(100));
	EXPECT_EQ(fired, (std::vector<std::string>{"once@0.500000", "tick@25.000000", "tick@50.000000"}));
	EXPECT_FALSE(once->isValid()) << "a one-shot timer stops once it has fired";
	EXPECT_FALSE(repeating->isValid());
	// The clock goes the full distance asked for, not just to the last timer at 50.
	EXPECT_DOUBLE_EQ(loop.now() - start, 100);
	EXPECT_EQ(nullptr, loop.scheduleTimer(0, true, [](host::HostTimer*) {})) << "a repeating timer needs an interval";
}

TEST(HostMainLoop, AnInvalidatedTimerNeverFires)
{
	host::HostMainLoop loop;
	loop.useVirtualClock(true);
	bool fired = false;
	auto timer = loop.scheduleTimer(1, false, [&](host::HostTimer*) { fired = true; });
	timer->invalidate();
	// The second call shows that invalidating a stopped timer does no harm.
	timer->invalidate();
	ASSERT_TRUE(loop.advance(5));
	EXPECT_FALSE(fired);
}

TEST(HostMainLoop, TasksFromOtherThreadsRunOnTheMainThread)
{
	host::HostMainLoop loop;
	// Atomic because these flags are written and read on different threads.
	std::atomic<bool> onMain{false};
	std::atomic<bool> waited{false};
	std::thread other([&] {
		// Posted before the waiting task, so it has run by the time the other thread is let go.
		loop.post([&] { onMain = loop.isMainThread(); });
		loop.postAndWait([] {});
		waited = true;
	});
	// The other thread is held in postAndWait until this thread turns the loop.
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	// The deadline turns a lost wake-up into an end of the loop instead of spinning for good.
	while (!waited && std::chrono::steady_clock::now() < deadline)
		loop.runUntilIdle(10);
	other.join();
	EXPECT_TRUE(onMain);
	EXPECT_TRUE(waited);
	bool ranAtOnce = false;
	// No one turns the loop here; if the call queued the task and waited, this thread would be
	// waiting for itself.
	loop.postAndWait([&] { ranAtOnce = true; });
	EXPECT_TRUE(ranAtOnce) << "on the main thread a waiting post runs at once";
}

TEST(HostMainLoop, TheClockWaitsForBackgroundWorkBeforeItMovesOn)
{
	host::HostMainLoop loop;
	loop.useVirtualClock(true);
	std::atomic<bool> release{false};
	bool answered = false;
	bool answeredBeforeTimer = false;
	// The work runs on another thread and hands back a task, which the loop runs later. It is held
	// until release is set, so the test decides when it finishes.
	loop.runInBackground([&]() -> host::HostMainLoop::Task {
		while (!release)
			std::this_thread::yield();
		return [&] { answered = true; };
	});
	// Copies the flag at the moment the timer fires, which records the order of the two events.
	loop.scheduleTimer(0.5, false, [&](host::HostTimer*) { answeredBeforeTimer = answered; });
	EXPECT_EQ(1, loop.outstandingWork());
	EXPECT_FALSE(loop.runUntilIdle(20)) << "the work has not answered yet";
	release = true;
	// Moving by 1 passes the timer at 0.5, but the finished work has to deliver its answer first.
	ASSERT_TRUE(loop.advance(1));
	EXPECT_TRUE(answeredBeforeTimer) << "the answer runs before the clock reaches the timer";
	EXPECT_EQ(0, loop.outstandingWork());
}

} // namespace
