// Test label: threads

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "brix/Mutex.h"

namespace {

// Needs a thread of its own, because the holder's TryLock succeeds on a held mutex. It unlocks
// what it got, and the join makes reading the plain bool well ordered.
bool tryFromAnotherThread(brix::Mutex& mutex)
{
	bool got = false;
	std::thread other([&] {
		got = mutex.TryLock();
		if (got)
			mutex.Unlock();
	});
	other.join();
	return got;
}

TEST(Mutex, TheHolderMayLockAgainAndMustUnlockAsOften)
{
	brix::Mutex mutex;
	mutex.Lock();
	mutex.Lock();
	// This success counts as a third hold, hence three unlocks below.
	EXPECT_TRUE(mutex.TryLock()) << "the holder gets it again without waiting";
	EXPECT_FALSE(tryFromAnotherThread(mutex));
	mutex.Unlock();
	mutex.Unlock();
	EXPECT_FALSE(tryFromAnotherThread(mutex)) << "still held once";
	mutex.Unlock();
	EXPECT_TRUE(tryFromAnotherThread(mutex));
}

TEST(Mutex, ScopedLockReleasesAtTheEndOfTheScope)
{
	brix::Mutex mutex;
	{
		brix::ScopedLock hold(mutex);
		EXPECT_FALSE(tryFromAnotherThread(mutex));
	}
	EXPECT_TRUE(tryFromAnotherThread(mutex));
}

} // namespace
