// Test label: threads

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "brix/Thread.h"
#include "core/ThreadRegistry.h"

namespace {

// Every wait of these tests ends by this time, so a thread that never reaches a state fails the
// test instead of hanging it.
constexpr std::chrono::seconds kWaitLimit{10};

// Runs until stopped, or once through when told to end by itself.
class LoopThread : public brix::ThreadT<4096>
{
public:
	explicit LoopThread(bool endsByItself = false) : EndsByItself(endsByItself) {}
	// Stops here rather than leaving it to the base destructor: Run uses members of this class,
	// which are gone by the time the base is destroyed.
	~LoopThread() override { Stop(); }

	std::atomic<int> Runs{0};
	// Set as the last act of Run, so it shows that the run is over. The status cannot show that,
	// since it already reads stopped while Run is still leaving its loop.
	std::atomic<bool> Finished{false};
	//! The run gave up waiting for its stop.
	std::atomic<bool> TimedOut{false};

protected:
	void Run() override
	{
		++Runs;
		Finished = false;
		const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
		// Stop is seen through the status alone, so the loop has to keep asking for it.
		while (!EndsByItself && GetStatus() != STATUS_STOPPED)
		{
			if (std::chrono::steady_clock::now() > deadline)
			{
				TimedOut = true;
				break;
			}
			Yield();
		}
		Finished = true;
	}

private:
	const bool EndsByItself;
};

//! True once the thread shows the status; false when the wait limit passes first.
bool waitForStatus(const brix::Thread& thread, int status)
{
	const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
	while (thread.GetStatus() != status)
	{
		if (std::chrono::steady_clock::now() > deadline)
			return false;
		brix::Thread::Yield();
	}
	return true;
}

TEST(Thread, StartRunsAndStopWaitsForRunToEnd)
{
	brix::ThreadRegistry& registry = brix::ThreadRegistry::Get();
	// Taken as a baseline, so the later counts hold even if other threads are registered.
	const int before = registry.GetCount();

	LoopThread thread;
	EXPECT_EQ(thread.GetStatus(), brix::Thread::STATUS_STOPPED);
	EXPECT_FALSE(thread.IsMain());
	ASSERT_TRUE(thread.Start(brix::Thread::PRIORITY_NORM));
	// Start may return before the new thread shows itself as running, so the checks that follow
	// wait for that state first.
	ASSERT_TRUE(waitForStatus(thread, brix::Thread::STATUS_RUNNING));
	EXPECT_TRUE(registry.Contains(&thread));
	EXPECT_EQ(registry.GetCount(), before + 1);
	EXPECT_FALSE(thread.Start(brix::Thread::PRIORITY_NORM)) << "a running thread is not started twice";

	thread.Stop();
	EXPECT_TRUE(thread.Finished) << "Stop returns only after Run has returned";
	EXPECT_FALSE(thread.TimedOut) << "the run saw its stop";
	EXPECT_EQ(thread.GetStatus(), brix::Thread::STATUS_STOPPED);
	EXPECT_FALSE(registry.Contains(&thread));
	EXPECT_EQ(registry.GetCount(), before);
}

TEST(Thread, AThreadThatEndedMayStartAgain)
{
	LoopThread thread(true);
	for (int round = 1; round <= 2; ++round)
	{
		ASSERT_TRUE(thread.Start(0));
		thread.Stop();
		EXPECT_EQ(thread.GetStatus(), brix::Thread::STATUS_STOPPED);
	}
	// Stop follows Start at once, so the check leaves room for a round that is stopped before Run
	// begins.
	EXPECT_LE(thread.Runs, 2);
}

TEST(Thread, DestructionStopsAndWaitsForTheRun)
{
	// The run reads its object until stopped; the sanitizer build reports a run left on freed memory.
	auto* thread = new LoopThread;
	ASSERT_TRUE(thread->Start(brix::Thread::PRIORITY_NORM));
	ASSERT_TRUE(waitForStatus(*thread, brix::Thread::STATUS_RUNNING));
	delete thread;
	EXPECT_EQ(brix::ThreadRegistry::Get().GetCount(), 0);
}

TEST(Thread, TheCallingThreadsObjectIsRunningAndMain)
{
	// A plain Thread made here stands for the thread that makes it. It is running already, so
	// Start refuses, and Stop must return without waiting, because a thread waiting for its own
	// end would hang.
	brix::Thread self;
	EXPECT_EQ(self.GetStatus(), brix::Thread::STATUS_RUNNING);
	EXPECT_TRUE(self.IsMain());
	EXPECT_FALSE(self.Start(brix::Thread::PRIORITY_NORM));
	self.Stop();
	EXPECT_EQ(self.GetStatus(), brix::Thread::STATUS_STOPPED);
}

TEST(Thread, StopAllStopsEveryRegisteredThread)
{
	LoopThread first;
	LoopThread second;
	ASSERT_TRUE(first.Start(brix::Thread::PRIORITY_NORM));
	ASSERT_TRUE(second.Start(brix::Thread::PRIORITY_NORM));
	ASSERT_TRUE(waitForStatus(first, brix::Thread::STATUS_RUNNING));
	ASSERT_TRUE(waitForStatus(second, brix::Thread::STATUS_RUNNING));

	brix::ThreadRegistry::Get().StopAll();
	// Both flags are read straight after StopAll, so it has to wait for the runs and not just ask
	// them to end. The destructors then call Stop again on threads that have already stopped.
	EXPECT_TRUE(first.Finished);
	EXPECT_TRUE(second.Finished);
	EXPECT_FALSE(first.TimedOut || second.TimedOut);
	EXPECT_EQ(brix::ThreadRegistry::Get().GetCount(), 0);
}

TEST(ThreadRegistry, UnregisterMovesTheLastEntryIntoTheGap)
{
	// A registry of its own, separate from the shared one, so the made-up entries do not reach
	// real threads.
	brix::ThreadRegistry registry;
	brix::Thread* fakes[3];
	for (int i = 0; i < 3; ++i)
	{
		// These addresses point at no object; the test works because the registry handles them as
		// plain values. Adding 1 keeps the first from being null.
		fakes[i] = reinterpret_cast<brix::Thread*>(0x1000 * (i + 1));
		registry.Register(fakes[i]);
	}
	registry.Unregister(fakes[0]);
	// The repeated removal must change nothing: the count stays 2, and the entry moved into the
	// gap is not taken out in its place.
	registry.Unregister(fakes[0]);
	EXPECT_EQ(registry.GetCount(), 2);
	EXPECT_FALSE(registry.Contains(fakes[0]));
	EXPECT_TRUE(registry.Contains(fakes[1]));
	EXPECT_TRUE(registry.Contains(fakes[2]));
}

TEST(ThreadRegistryDeathTest, ASeventeenthThreadStopsTheProgram)
{
	// This style runs the death test in a freshly started process, which suits a program that uses
	// threads.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	brix::ThreadRegistry registry;
	for (int i = 0; i < brix::ThreadRegistry::CAPACITY; ++i)
		registry.Register(reinterpret_cast<brix::Thread*>(0x1000 * (i + 1)));
	EXPECT_EQ(registry.GetCount(), 16);
	// The registration that fails happens in the child process, so this process keeps its 16
	// entries.
	EXPECT_DEATH(registry.Register(reinterpret_cast<brix::Thread*>(0x99000)), "more than 16 threads");
}

} // namespace
