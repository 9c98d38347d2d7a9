// Test label: threads

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "brix/Clock.h"
#include "brix/Condition.h"
#include "brix/Mutex.h"
#include "brix/Time.h"

namespace {

// One waiter on its own thread; the test sees when it is inside Wait and what Wait answered.
struct SWaiter
{
	brix::Mutex Lock;
	brix::Condition Wake{Lock};
	bool Waiting = false;               // guarded by Lock
	std::atomic<bool> Done{false};
	std::atomic<bool> Signalled{false};
	std::thread Worker;

	void start(unsigned milliseconds)
	{
		Worker = std::thread([this, milliseconds] {
			brix::ScopedLock hold(Lock);
			Waiting = true;
			Signalled = Wake.Wait(milliseconds);
			Waiting = false;
			Done = true;
		});
		// The waiter holds the lock from setting the flag until it is inside Wait.
		for (;;)
		{
			brix::ScopedLock hold(Lock);
			if (Waiting)
				return;
			brix::Yield();
		}
	}
};

TEST(Condition, WaitOf1500At10point9SecondsEndsAt12point4)
{
	brix::ManualClock clock(10900);
	clock.SetStepPerRead(100000);
	brix::Mutex lock;
	brix::Condition condition(lock);
	brix::ScopedLock hold(lock);
	EXPECT_FALSE(condition.Wait(1500));
	// The reads answered 10.9 s (the start), then 11.0 ... 12.4 s; 12.4 ended the wait.
	EXPECT_EQ(clock.GetReadCount(), 16u);
	clock.SetStepPerRead(0);
	EXPECT_EQ(brix::GetMilliseconds(), 12500u);
}

TEST(Condition, TimedWaitLastsUntilTheClockReachesTheDeadline)
{
	brix::ManualClock clock(10900);
	SWaiter waiter;
	waiter.start(1500);

	clock.SetMilliseconds(12399);
	// Let the waiter look at the clock twice more after the step; it must still be waiting.
	const uint64_t reads = clock.GetReadCount();
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (clock.GetReadCount() < reads + 2 && std::chrono::steady_clock::now() < deadline)
		brix::Yield();
	ASSERT_GE(clock.GetReadCount(), reads + 2) << "the waiter stopped looking at the clock";
	EXPECT_FALSE(waiter.Done);

	clock.AdvanceMilliseconds(1);
	waiter.Worker.join();
	EXPECT_TRUE(waiter.Done);
	EXPECT_FALSE(waiter.Signalled);
}

TEST(Condition, SignalEndsATimedOrUnlimitedWait)
{
	brix::ManualClock clock(10900);
	for (unsigned milliseconds : {1500u, 0u})
	{
		SWaiter waiter;
		waiter.start(milliseconds);
		waiter.Wake.Signal();
		waiter.Worker.join();
		EXPECT_TRUE(waiter.Signalled) << milliseconds;
		EXPECT_EQ(brix::GetMilliseconds(), 10900u) << "no time passed";
	}
}

TEST(Condition, SignalWithNobodyWaitingIsLost)
{
	brix::ManualClock clock(0);
	clock.SetStepPerRead(500000);
	brix::Mutex lock;
	brix::Condition condition(lock);
	condition.Signal();
	brix::ScopedLock hold(lock);
	EXPECT_FALSE(condition.Wait(1000));
}

TEST(Condition, SystemClockWaitsTimeOutAndWake)
{
	brix::Mutex lock;
	brix::Condition condition(lock);
	{
		brix::ScopedLock hold(lock);
		EXPECT_FALSE(condition.Wait(5));
	}
	SWaiter waiter;
	waiter.start(60000);
	waiter.Wake.Signal();
	waiter.Worker.join();
	EXPECT_TRUE(waiter.Signalled);
}

} // namespace
